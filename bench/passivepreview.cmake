# The screen page's single-box preview of a 60 x 34 wall of 128 x 128 cabinets (2,040 labels), against
# as many plain labels sharing one pixmap in one window.
add_bench(bench_passivepreview SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_passivepreview.cpp
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core Qt5::Test)
target_include_directories(bench_passivepreview PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
