add_qt_test(tst_correctformat LIBS cadrell)
