# EDID image builder, EDID setting dialog, advanced video timing dialog and its screen-parameter file.
add_qt_test(tst_edidbuilder LIBS app_core)
