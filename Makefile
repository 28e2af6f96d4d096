# Top-level entry points.  `make demo` runs an experiment end to end,
# `make check` builds everything and runs every test.
BUILD       ?= build
BUILD_DEBUG ?= build-debug
JOBS        ?= $(shell nproc)

.PHONY: all setup build build-debug demo check bench clean

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(BUILD_DEBUG)/build.ninja:
	cmake -S . -B $(BUILD_DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-debug: setup $(BUILD_DEBUG)/build.ninja
	cmake --build $(BUILD_DEBUG) -j $(JOBS)

demo: build
	@scripts/demo $(BUILD)

# The Release tests, then the comparison of Release and Debug outputs.
check: build build-debug
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE "long|builds"
	QZT_DEBUG_BUILD=$(abspath $(BUILD_DEBUG)) QZT_RELEASE_BUILD=$(abspath $(BUILD)) \
	  ctest --test-dir $(BUILD) --output-on-failure -L builds

bench: build
	@scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_DEBUG)
