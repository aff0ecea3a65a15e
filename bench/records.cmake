# Bus record codec against plain msgpack-cxx packing and unpacking the same maps.
add_bench(bench_records SOURCES bench_records.cpp LIBS ferrolink msgpackc-cxx)
