# Setup guide: the start window with its professional-mode lock.
add_qt_test(tst_guidemainwindow SOURCES tst_guidemainwindow.cpp MainWindowTestKit.h GuideTestKit.h ModalAnswererBase.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300 PARTS 2 COST 14)
target_include_directories(tst_guidemainwindow PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
