# The gap page's pattern link (driving the real in-process pattern window, and the TCP client).
# its gap-line helper on the simulated wall.
add_qt_test(tst_gaplink LIBS app_core)
