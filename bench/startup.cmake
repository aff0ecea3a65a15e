# Start-up of the main program against an empty QMainWindow, both as child processes.
add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS app_core)
