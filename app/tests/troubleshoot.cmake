# Troubleshooting side panel of the calibration and gap pages and its operating instructions.
add_qt_test(tst_troubleshoot LIBS app_core)
