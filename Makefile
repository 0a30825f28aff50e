# Two entry points: `make demo` and `make check`. Both install what is
# missing, configure and build into build/.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build demo check fuzz clean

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

# Not part of CI: AFL++ on the whole compile (scripts/fuzz says how).
fuzz:
	@bash scripts/fuzz

clean:
	rm -rf $(BUILD)
