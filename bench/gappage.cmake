# One wheel step of the gap page over many selected seams against the pattern window's and the
# simulated image's own work on the same seams.
add_bench(bench_gappage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gappage.cpp LIBS app_core)
