# Automatic wiring from what the receiving cards report, and the separate wiring window.
add_qt_test(tst_autoconnection SOURCES tst_autoconnection.cpp ConnectionTestKit.h LIBS app_core)
add_qt_test(tst_separatewiring SOURCES tst_separatewiring.cpp ConnectionTestKit.h LIBS app_core)
