# Bus test program: a 100 MB package through TransferTestHelper::sendFile to the simulated bus
# device's runner against the same chunks as raw requests.
add_bench(bench_hobrel SOURCES bench_hobrel.cpp LIBS hobrel_core ferrolink Qt5::Core)
target_compile_definitions(bench_hobrel PRIVATE SIMBUSDEVICE_PATH="$<TARGET_FILE:simbusdevice>")
add_dependencies(bench_hobrel simbusdevice)
