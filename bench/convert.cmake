# Calibration converters: one 256 x 256 block of pixel records into the 8P, ALL and CH layouts,
# against a plain single-pass copy of the same records.
add_bench(bench_convert SOURCES bench_convert.cpp LIBS app_core)
