# Entry points: `make demo` and `make check` install what is missing,
# configure and build into build/; `make sanitize` builds and runs every test
# under the sanitizers in build-sanitize/; `make fuzz` (not in CI) runs libFuzzer.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all deps build demo check install sanitize fuzz bench bench-macros clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt tests/CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the compiler is built here; `make check` builds the tests too.
demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target velqor
	@bash scripts/demo $(BUILD)/velqor

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The compiler to $(PREFIX)/bin (default /usr/local).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

$(SANITIZE_BUILD)/build.ninja: CMakeLists.txt tests/CMakeLists.txt
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELQOR_SANITIZE=ON

# Every finding is fatal: a sanitizer report ends the process with a status
# the test does not expect. Leak detection is on. The unit tests run as
# $(JOBS) processes that share them out (the binary is slow to start under
# the sanitizers), the end-to-end cases one process each.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1 \
               UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
sanitize: deps $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	$(SANITIZE_ENV) bash scripts/run-shards $(SANITIZE_BUILD)/tests/velqor_tests $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -L e2e

# Not part of CI: libFuzzer on every input kind, in-process (scripts/fuzz says how).
fuzz:
	@bash scripts/fuzz

# Compile speed of generated programs; BASELINE=path/to/older/velqor adds
# a side-by-side comparison with that build (see README).
bench: build
	cmake --build $(BUILD) --target velqor_bench
	$(BUILD)/bench/velqor_bench $(BENCHFLAGS) $(BUILD)/velqor $(BASELINE)

# Macro expansion time for growing numbers of calls (not part of check).
bench-macros: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target velqor_makro_bench
	$(BUILD)/velqor_makro_bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
