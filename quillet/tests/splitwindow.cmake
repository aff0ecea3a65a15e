add_qt_test(tst_splitwindowitem LIBS quillet)
