# Connection diagram: building a large wall and drawing it, against plain rectangle items.
add_bench(bench_diagram SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_diagram.cpp LIBS quillet)
