# The gap page's pattern link (driving the real in-process pattern window, and the TCP client) and
# its gap-line helper on the simulated wall.
add_qt_test(tst_gaplink LIBS app_core)
add_qt_test(tst_gapdatahelper SOURCES tst_gapdatahelper.cpp ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core)
target_include_directories(tst_gapdatahelper PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
