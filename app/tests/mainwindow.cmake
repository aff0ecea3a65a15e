# Main window: construction, navigation, connect and disconnect, help menu and closing.
add_qt_test(tst_mainwindow SOURCES tst_mainwindow.cpp MainWindowTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core TIMEOUT 240 PARTS 2 COST 14)
target_include_directories(tst_mainwindow PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The picture check reads the names the pages give from the sources.
target_compile_definitions(tst_mainwindow PRIVATE SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
