# The receiving-card page on the simulated wall, and the main window with the monitoring and colour
# pages borrowing its monitor view and gamma editor.
foreach(_test tst_receivecard tst_receivecardwindow)
    add_qt_test(${_test} SOURCES ${_test}.cpp MonitorTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
