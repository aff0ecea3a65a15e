# The receiving-card page's register box: a 65,535-byte read shown in it and a 65,535-byte edit
# confirmed, against QTextBrowser::setPlainText of the same text.
add_bench(bench_cards SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_cards.cpp ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core Qt5::Test)
target_include_directories(bench_cards PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
