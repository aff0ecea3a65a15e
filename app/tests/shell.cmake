add_qt_test(tst_mainwindow LIBS app_core)
