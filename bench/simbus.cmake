# Simulated bus device: a picture-in-picture call through the control adapter against the same
# requests to a bare echoing ROUTER.
add_bench(bench_simbus SOURCES bench_simbus.cpp LIBS simbus ferrolink Qt5::Core)
