# The per-screen coefficient holder: correction files through the library with the register send on
# the simulated wall, blocks, pixel edits and pictures.
add_qt_test(tst_binpixeldata SOURCES tst_binpixeldata.cpp BinPixelTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core file_faults)
target_include_directories(tst_binpixeldata PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
add_qt_test(tst_pixeledits SOURCES tst_pixeledits.cpp BinPixelTestKit.h LIBS app_core)
