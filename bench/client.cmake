# Control adapter: the timed call's own cost (worker thread, wait, join, result) against the same
# facade operation called directly.
add_bench(bench_client SOURCES bench_client.cpp LIBS ferrolink)
