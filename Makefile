# Entry points for people and CI. `make run` builds and starts the main program; `make test` builds
# everything with the sanitizers and runs the whole suite. Both first install what the machine lacks.

JOBS ?= $(shell nproc)
CMAKE_GENERATOR := Ninja
RUN_DIR := build
TEST_DIR := build-test

.PHONY: deps build run test bench fuzz clean

deps:
	@./scripts/install-deps.sh

$(RUN_DIR)/build.ninja: | deps
	cmake -S . -B $(RUN_DIR) -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF

build: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS)

# Without a display the program starts on a virtual one.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	    ./$(RUN_DIR)/bin/VeltraQorinV2; \
	else \
	    echo "No display found: starting on a virtual X server (xvfb-run)."; \
	    xvfb-run -a ./$(RUN_DIR)/bin/VeltraQorinV2; \
	fi

# SANITIZE=OFF builds the suite without AddressSanitizer/UBSan.
SANITIZE ?= ON
test: deps
	cmake -S . -B $(TEST_DIR) -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DENABLE_SANITIZERS=$(SANITIZE) -DWARNINGS_AS_ERRORS=ON \
	    -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON
	cmake --build build-bench -j $(JOBS)

# A short libFuzzer pass over the correction-file reader (clang); FUZZ_SECONDS=600 for a long run.
FUZZ_SECONDS ?= 30
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_correctfile
	/usr/bin/python3 cadrell/fuzz/make_seeds.py build-fuzz/corpus
	./build-fuzz/bin/fuzz_correctfile -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 \
	    -print_final_stats=1 build-fuzz/corpus

clean:
	rm -rf $(RUN_DIR) $(TEST_DIR) build-bench build-fuzz
