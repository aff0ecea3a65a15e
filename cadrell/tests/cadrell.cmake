add_qt_test(tst_correctformat LIBS cadrell)
add_qt_test(tst_correctdatareader LIBS cadrell)
add_qt_test(tst_correctdatawriter LIBS cadrell)
add_qt_test(tst_cadrell LIBS cadrell)
