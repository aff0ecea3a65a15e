# The receiving-card page on the simulated wall, and the main window with the monitoring and colour
# pages borrowing its monitor view and gamma editor.
foreach(_test tst_receivecard tst_receivecardwindow)
    add_qt_test(${_test} SOURCES ${_test}.cpp MonitorTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core file_faults)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()

# The sender-card page and its other-settings dialog on the simulated wall, beside the main window
# whose colour page borrows its 24-bit gamma switch.
add_qt_test(tst_sendercard SOURCES tst_sendercard.cpp StatusMessages.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core file_faults TIMEOUT 600)
target_include_directories(tst_sendercard PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)

# The parameter engine page with the real card pages on the simulated wall, and in the program.
add_qt_test(tst_paraengine SOURCES tst_paraengine.cpp LogCapture.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core TIMEOUT 300)
target_include_directories(tst_paraengine PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
