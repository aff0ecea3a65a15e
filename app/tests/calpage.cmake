# The calibration page: its form and set-up, keys, entry on the simulated wall, requests of the
# instructions and troubleshooting windows, the module list and its catalogue entries.
add_qt_test(tst_calibrationpage SOURCES tst_calibrationpage.cpp ConnectionTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240)
target_include_directories(tst_calibrationpage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests
    ${PROJECT_SOURCE_DIR}/quillet/tests)
target_compile_definitions(tst_calibrationpage PRIVATE APP_SOURCE_DIR="${PROJECT_SOURCE_DIR}/app"
    CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")
