# Fine-grayscale coefficients: loading an instrument export and computing the three channel lists.
add_bench(bench_finegray SOURCES bench_finegray.cpp LIBS grevalin)
