# The classic card's HDMI chip dialog opened from the card in use, against a frameless dialog of its
# size shown the same way.
add_bench(bench_hdmidialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_hdmidialog.cpp
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core Qt5::Test)
target_include_directories(bench_hdmidialog PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
