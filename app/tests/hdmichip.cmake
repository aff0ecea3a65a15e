# HDMI chip settings dialog: display area, split screen, user modes and outputs; the main window reaching it.
foreach(_test tst_hdmichipsetting tst_hdmichiplinks tst_hdmiusermodes)
    add_qt_test(${_test} SOURCES ${_test}.cpp HdmiDialogTestKit.h MainWindowTestKit.h MessageBoxAnswerer.h
        ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
