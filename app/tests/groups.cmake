# Device groups: their records and procedures on the simulated wall, the add-group and group-control
# dialogs, and bus members' devices: the bus library's python peer and the wall's simulated devices.
add_qt_test(tst_groups SOURCES tst_groups.cpp ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core simbus zbus_test_support TIMEOUT 240)
target_include_directories(tst_groups PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests ${PROJECT_SOURCE_DIR}/ferrolink/tests)
target_compile_definitions(tst_groups PRIVATE FERROLINK_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/ferrolink/tests")
