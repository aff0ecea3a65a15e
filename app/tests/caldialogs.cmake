# Dialogs of the calibration page: operating instructions and picture viewer, lamp-board picker,
# switch tips, LED-board size strip and gap detection wizard.
foreach(_test tst_instructions tst_importtip tst_tipwidgets tst_gapdetection)
    add_qt_test(${_test} SOURCES ${_test}.cpp BinPixelTestKit.h CorrectHelperTestKit.h
        ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
