# Shell: page base and navigator, frameless windows, message windows, core services.
add_qt_test(tst_navigator LIBS app_core)
add_qt_test(tst_framelesshittest LIBS app_core)
add_qt_test(tst_framelesswindows LIBS app_core)
add_qt_test(tst_messagewindows LIBS app_core)
add_qt_test(tst_icore LIBS app_core)
