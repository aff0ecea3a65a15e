add_qt_test(tst_selectportform LIBS quillet)
add_qt_test(tst_fileupgradewidget LIBS quillet)
