# The coefficient holder's load and write of a 1920 x 1080 one-layer file against the library's own.
add_bench(bench_bindata SOURCES bench_bindata.cpp LIBS app_core cadrell Qt5::Core)
