add_bench(bench_gappattern SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gappattern.cpp LIBS seamwick_pattern)
