# The setup guide's receiving-card table: 2000 status records filled in, against a plain
# QTableWidget fill of the same texts.
add_bench(bench_guidecards SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_guidecards.cpp LIBS app_core)
