# Connection pages: the converters between diagram and connection object, connection files, and
# reading and sending the wiring on the simulated wall.
add_qt_test(tst_connectionconvert SOURCES tst_connectionconvert.cpp ConnectionTestKit.h LIBS app_core)
add_qt_test(tst_connectionfiles SOURCES tst_connectionfiles.cpp ConnectionTestKit.h LIBS app_core)
add_qt_test(tst_backupsettings SOURCES tst_backupsettings.cpp ConnectionTestKit.h LIBS app_core)
add_qt_test(tst_connectionwiring SOURCES tst_connectionwiring.cpp ConnectionTestKit.h LIBS app_core)
# The connection page itself, on the simulated wall.
add_qt_test(tst_mcconnection SOURCES tst_mcconnection.cpp ConnectionTestKit.h LIBS app_core PARTS 2 COST 16)
