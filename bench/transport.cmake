add_bench(bench_transport SOURCES bench_transport.cpp LIBS ferrolink Qt5::Core)
