# Update client: package records and files, HTTP client and package downloader against a local server.
add_qt_test(tst_upgradejson LIBS app_core)
add_qt_test(tst_httpclient SOURCES tst_httpclient.cpp UpgradeTestServer.h LIBS app_core)
add_qt_test(tst_downloader SOURCES tst_downloader.cpp UpgradeTestServer.h LIBS app_core file_faults)
add_qt_test(tst_upgrademanager SOURCES tst_upgrademanager.cpp UpgradeTestServer.h LIBS app_core)
# The upgrade dialog links only the update client and the bus library, as the bus test program does;
# its registration test talks to a python3-zmq broker stand-in.
add_qt_test(tst_upgradedialog SOURCES tst_upgradedialog.cpp MessageBoxAnswerer.h LIBS upgrade_client ferrolink zbus_test_support TIMEOUT 180)
target_include_directories(tst_upgradedialog PRIVATE ${PROJECT_SOURCE_DIR}/ferrolink/tests)
# The firmware upgrade page on the simulated wall of the platform tests.
add_qt_test(tst_upgradepage SOURCES tst_upgradepage.cpp CatalogueKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core TIMEOUT 180)
target_include_directories(tst_upgradepage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests ${PROJECT_SOURCE_DIR}/quillet/tests)
target_compile_definitions(tst_upgradepage PRIVATE CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")
