# Small controls of the widget library.
add_qt_test(tst_switchbutton LIBS quillet)
add_qt_test(tst_regexptextbrowser LIBS quillet)
add_qt_test(tst_iplineedit LIBS quillet)
add_qt_test(tst_timeedit LIBS quillet)
add_qt_test(tst_smallcontrols LIBS quillet)
add_qt_test(tst_pagination LIBS quillet)
