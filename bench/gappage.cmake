# One wheel step of the gap page over many selected seams against the pattern window's and the
# simulated image's own work on the same seams.
add_bench(bench_gappage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gappage.cpp
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core Qt5::Test)
target_include_directories(bench_gappage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
