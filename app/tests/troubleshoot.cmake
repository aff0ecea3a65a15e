# Troubleshooting side panel of the calibration and gap pages and its operating instructions.
add_qt_test(tst_troubleshoot SOURCES tst_troubleshoot.cpp ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core)
target_include_directories(tst_troubleshoot PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
