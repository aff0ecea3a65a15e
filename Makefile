# Entry points for people and CI. `make run` builds and starts the main program; `make test` builds
# everything with the sanitizers and runs the whole suite. Both first install what the machine lacks.

JOBS ?= $(shell nproc)
CMAKE_GENERATOR := Ninja
RUN_DIR := build
TEST_DIR := build-test

.PHONY: deps build run test bench fuzz fuzz-build manual package clean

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

# The manuals (PDFs with pictures of the running program) and the Debian package come from a Release
# build of their own, build-release; the package holds the manuals, so they are made first.
RELEASE_DIR := build-release
$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF

manual: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target manual

package: manual
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target package
	@ls $(RELEASE_DIR)/*.deb

# SANITIZE=OFF builds the suite without AddressSanitizer/UBSan; SANITIZE=thread builds it with
# ThreadSanitizer (clang) in its own folder, build-tsan (see the README). The suite builds with clang, which
# compiles the sanitized tree in about two thirds of GCC's time (TEST_CXX=g++ for GCC; the compiler of
# an existing build folder stays until `make clean`).
SANITIZE ?= ON
# The suite's programs mostly wait (for the simulated cards, a page's settle time, a mask's hold):
# together they keep a fifth of a core busy. ctest runs four for each core, at most eight (what an
# eight-core machine runs anyway) unless there are more cores.
TEST_JOBS ?= $(shell j=$$(( $(JOBS) * 4 )); m=$$(( $(JOBS) > 8 ? $(JOBS) : 8 )); echo $$(( j < m ? j : m )))
# A program that keeps a core busy (BUSY in cmake/AddQtTest.cmake) takes a core's share of those jobs.
TEST_JOBS_PER_CORE := $(shell j=$$(( $(TEST_JOBS) / $(JOBS) )); echo $$(( j > 1 ? j : 1 )))
TEST_CC ?= clang
TEST_CXX ?= clang++
ifeq ($(SANITIZE),thread)
TEST_DIR := build-tsan
endif
test: deps
	CC=$(TEST_CC) CXX=$(TEST_CXX) cmake -S . -B $(TEST_DIR) -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DENABLE_SANITIZERS=$(SANITIZE) -DWARNINGS_AS_ERRORS=ON \
	    -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=ON -DPROJECT_TEST_JOBS_PER_CORE=$(TEST_JOBS_PER_CORE)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure --no-tests=error -j $(TEST_JOBS)

bench: deps
	cmake -S . -B build-bench -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON
	cmake --build build-bench -j $(JOBS)

# libFuzzer over every parser of outside input (clang): each target runs FUZZ_SECONDS from its seeds
# and what earlier runs found (build-fuzz/corpus); FUZZ_TARGETS=a,b runs only those. A failing input
# lands in build-fuzz/findings/<target>/. FUZZ_SECONDS=3600 for a long run. FUZZ_JOBS targets run at
# once, one for each core. `make fuzz-build` only builds them.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?=
FUZZ_JOBS ?= $(JOBS)
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G $(CMAKE_GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DBUILD_FUZZING=ON -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	/usr/bin/python3 scripts/fuzz.py build-fuzz --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS) --only "$(FUZZ_TARGETS)"

clean:
	rm -rf $(RUN_DIR) $(RELEASE_DIR) build-test build-tsan build-bench build-fuzz
