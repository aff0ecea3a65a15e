# Small controls of the widget library.
add_qt_test(tst_switchbutton LIBS quillet)
add_qt_test(tst_regexptextbrowser LIBS quillet)
add_qt_test(tst_iplineedit LIBS quillet)
