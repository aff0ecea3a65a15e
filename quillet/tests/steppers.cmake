add_qt_test(tst_wheelsteppers LIBS quillet)
add_qt_test(tst_cuslistwidget LIBS quillet)
