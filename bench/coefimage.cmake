# Coefficient image: a whole 1920 x 1080 wall of calibration records rendered into a picture.
add_bench(bench_coefimage SOURCES bench_coefimage.cpp LIBS app_core)
