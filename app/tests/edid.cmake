# EDID image builder, EDID setting dialog, advanced video timing dialog and its screen-parameter file.
add_qt_test(tst_edidbuilder SOURCES tst_edidbuilder.cpp EdidTestKit.h LIBS app_core)
# The setting dialog's tests build a whole main window each; on a loaded machine they need more
# than the default time. The EDID dialog's rows mostly wait for the cards, in two parts.
foreach(_test tst_advancescreenpara tst_edidsetting)
    set(_parts 1)
    if(_test STREQUAL "tst_edidsetting")
        set(_parts 2)
    endif()
    add_qt_test(${_test} SOURCES ${_test}.cpp HdmiDialogTestKit.h EdidTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core file_faults simbus TIMEOUT 300 PARTS ${_parts})
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
add_qt_test(tst_customscreeninfo LIBS app_core)
