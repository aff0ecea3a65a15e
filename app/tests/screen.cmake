# Brightness strategy rows: the stored record they build and load, and their time-range checks.
add_qt_test(tst_strategyrows LIBS app_core)
