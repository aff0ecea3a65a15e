add_qt_test(tst_selectportform LIBS quillet)
