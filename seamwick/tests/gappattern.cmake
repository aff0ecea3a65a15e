# Gap pattern window, wire format and command server.
add_qt_test(tst_gapprotocol LIBS seamwick_pattern)
add_qt_test(tst_patternimages LIBS seamwick_pattern)
add_qt_test(tst_blinkdialog LIBS seamwick_pattern)
add_qt_test(tst_gapserver LIBS seamwick_server)
