# Gamma curves against worked values and a python3 reference; the gamma files read and written.
add_qt_test(tst_gammacurve LIBS app_core)
