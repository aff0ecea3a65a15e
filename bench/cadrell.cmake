# Correction-data library: checksum, cipher, key derivation, and a whole 1920 x 1080 screen written and read.
add_bench(bench_cadrell SOURCES bench_cadrell.cpp LIBS cadrell OpenSSL::Crypto Qt5::Core)
