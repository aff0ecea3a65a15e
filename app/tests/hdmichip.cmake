# HDMI chip settings dialog: display area, split screen, user modes and outputs; the main window reaching it.
# In parts where a program alone would take over a third of its limit on a loaded machine.
set(_parts_tst_hdmichipsetting PARTS 2 COST 30)
foreach(_test tst_hdmichipsetting tst_hdmichiplinks tst_hdmiusermodes)
    add_qt_test(${_test} SOURCES ${_test}.cpp HdmiDialogTestKit.h MainWindowTestKit.h MessageBoxAnswerer.h
        ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240 ${_parts_${_test}})
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
