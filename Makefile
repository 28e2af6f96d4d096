# Top-level entry points.  `make demo` runs an experiment end to end,
# `make check` builds everything and runs every test.
BUILD       ?= build
BUILD_DEBUG ?= build-debug
BUILD_SAN   ?= build-san
JOBS        ?= $(shell nproc)

.PHONY: all setup build build-debug build-san demo check long sanitize bench clean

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

$(BUILD_SAN)/build.ninja:
	cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQZT_SANITIZE=ON

build-san: setup $(BUILD_SAN)/build.ninja
	cmake --build $(BUILD_SAN) -j $(JOBS)

demo: build
	@scripts/demo $(BUILD)

# The Release tests, then the comparison of Release and Debug outputs.
check: build build-debug
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE "long|large|builds"
	QZT_DEBUG_BUILD=$(abspath $(BUILD_DEBUG)) QZT_RELEASE_BUILD=$(abspath $(BUILD)) \
	  ctest --test-dir $(BUILD) --output-on-failure -L builds

# The long tests (labels long and large) of the Release build.
long: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L "long|large"

# Every test, the long ones too (but those labelled large: sizes that the
# ordinary tests run smaller), built with AddressSanitizer and
# UndefinedBehaviorSanitizer.  A report ends its process with status 86,
# which no test expects; a report that a test let pass (in a program it ran,
# or in a death test's child) still fails the run through the test log.
sanitize: build-san
	ASAN_OPTIONS=exitcode=86 UBSAN_OPTIONS=exitcode=86:print_stacktrace=1 \
	  ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS) -LE "builds|large"; \
	  status=$$?; \
	  if grep -E 'runtime error:|ERROR: [A-Za-z]+Sanitizer' $(BUILD_SAN)/Testing/Temporary/LastTest.log; \
	  then exit 1; fi; \
	  exit $$status

# The benchmarks take their LAPACK reference figures from OpenBLAS's serial
# 64-bit-index build, which setup installs for them when it is missing; the
# configuration runs again so that the benchmarks find it.
bench: setup $(BUILD)/build.ninja
	@scripts/setup --bench
	cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	@scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_DEBUG) $(BUILD_SAN)
