# Setup guide: the frame that leads through the three pages, on the simulated wall.
add_qt_test(tst_guidebody SOURCES tst_guidebody.cpp GuideTestKit.h LegibilityKit.h ModalAnswererBase.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240)
target_include_directories(tst_guidebody PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
