# The gap page's pattern link (driving the real in-process pattern window, and the TCP client, also
# against the separate program's window and server in process) and its gap-line helper on the
# simulated wall.
add_qt_test(tst_gaplink LIBS app_core seamwick_server file_faults)
add_qt_test(tst_gapdatahelper SOURCES tst_gapdatahelper.cpp GapTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core)
target_include_directories(tst_gapdatahelper PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The gap page: its form, keys, wheel and handlers, and the seam values in gap mode (the pattern
# window and register 94 on the wall) and correction mode (the manager's maps, the simulation).
add_qt_test(tst_gappage SOURCES tst_gappage.cpp CoefTestSupport.h GapTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core PARTS 4 COST 25)
target_include_directories(tst_gappage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The gap page on the cards: the mode decision, switches, brightness, cure and recovery across a
# power cycle of the simulated wall, the detection wizard's results and the simulated images.
# The cure's busy windows stay their full 2000 ms.
add_qt_test(tst_gapcards SOURCES tst_gapcards.cpp BinPixelTestKit.h GapTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300 PARTS 2 COST 44)
target_include_directories(tst_gapcards PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# Entering, leaving and connecting the gap page on walls built in code, its pictures and correction
# data as files (the exported picture and the settings read back by python), and the factory values.
# The cure's busy windows stay their full 2000 ms.
add_qt_test(tst_gaplifecycle SOURCES tst_gaplifecycle.cpp GapTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300 PARTS 7 COST 36)
target_include_directories(tst_gaplifecycle PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The gap page's seam values against a model over random command sequences (RapidCheck); a fixed
# seed and case count unless RC_PARAMS is set. In four parts: each runs a quarter of each property's
# cases (the program's kShares) and of the sequences kept as rows.
add_qt_test(tst_gapmodel SOURCES tst_gapmodel.cpp GapTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core rapidcheck TIMEOUT 300 BUSY PARTS 4 COST 40)
target_include_directories(tst_gapmodel PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
