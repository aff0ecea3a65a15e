# Every page and window under the program's style sheet and font: texts stand out from their
# background and show whole.
add_qt_test(tst_legibility SOURCES tst_legibility.cpp LegibilityKit.h MainWindowTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300)
target_include_directories(tst_legibility PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
