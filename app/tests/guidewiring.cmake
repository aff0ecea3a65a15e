# Setup guide: the wiring page on the simulated wall.
add_qt_test(tst_guideconnection SOURCES tst_guideconnection.cpp ConnectionTestKit.h LIBS app_core)
