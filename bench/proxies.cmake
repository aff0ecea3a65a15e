# A service proxy call end to end against the raw Majordomo round trip of the same bytes.
add_bench(bench_proxies SOURCES bench_proxies.cpp LIBS ferrolink Qt5::Core)
