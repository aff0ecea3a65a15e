# The calibration manager's conversion of a 1920 x 1080 wall of 128 x 128 cabinets on the global
# thread pool against the same blocks converted one after another on one thread; the memory the
# cards' documents hold, one card's against three cards'.
add_bench(bench_calmanager SOURCES bench_calmanager.cpp ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core cadrell Qt5::Test)
target_include_directories(bench_calmanager PRIVATE ${PROJECT_SOURCE_DIR}/app/tests ${PROJECT_SOURCE_DIR}/platform/tests)
