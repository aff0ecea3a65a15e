# Main window: construction, navigation, connect and disconnect, help menu and closing.
add_qt_test(tst_mainwindow SOURCES tst_mainwindow.cpp MainWindowTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core TIMEOUT 240)
target_include_directories(tst_mainwindow PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
