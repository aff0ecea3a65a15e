# Random walks over the main window with two and three sender cards: every write the simulated wall
# logs during a user's action reaches the card that action was for. In four parts: each takes one of
# the long walks and a share of the replays.
add_qt_test(tst_cardwalk SOURCES tst_cardwalk.cpp BinPixelTestKit.h MainWindowTestKit.h ManagerTestKit.h ModalAnswererBase.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core simbus TIMEOUT 300 BUSY PARTS 4 COST 50)
target_include_directories(tst_cardwalk PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
