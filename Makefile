# Two entry points: `make demo` and `make check`. Both install what is
# missing, configure and build into build/.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build demo check bench bench-macros clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt tests/CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@bash scripts/demo $(BUILD)/velqor

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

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
	rm -rf $(BUILD)
