# The calibration page's coefficient simulation and one cabinet step on a 1920 x 1080 wall of
# 128 x 120 cabinets, against the calls they are made of.
add_bench(bench_calpage SOURCES bench_calpage.cpp LIBS app_core cadrell)
target_include_directories(bench_calpage PRIVATE ${PROJECT_SOURCE_DIR}/app/tests)
