# Sender-card list and rows, group control, modes, hotspot and sender IP dialogs.
add_qt_test(tst_cardlist SOURCES tst_cardlist.cpp MainWindowTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core Qt5::Concurrent TIMEOUT 300)
target_include_directories(tst_cardlist PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
