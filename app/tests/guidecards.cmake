# The setup guide's card pages on the simulated wall.
foreach(_test tst_guidereceivecard tst_guidesendercard)
    add_qt_test(${_test} SOURCES ${_test}.cpp GuideTestKit.h ModalAnswererBase.h MonitorTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core TIMEOUT 180)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
