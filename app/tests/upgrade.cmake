# Update client: package records and files, HTTP client and package downloader against a local server.
add_qt_test(tst_upgradejson LIBS app_core)
add_qt_test(tst_httpclient SOURCES tst_httpclient.cpp UpgradeTestServer.h LIBS app_core)
add_qt_test(tst_downloader SOURCES tst_downloader.cpp UpgradeTestServer.h LIBS app_core)
add_qt_test(tst_upgrademanager SOURCES tst_upgrademanager.cpp UpgradeTestServer.h LIBS app_core)
