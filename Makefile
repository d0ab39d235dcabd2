# Wraps CMake: every target installs what is missing, configures and builds in build/.
BUILD ?= build
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo check check-normal check-asan asan-build bench package clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/tools/varnel-render --size 400 -o $(BUILD)/card.png examples/card.vcf
	@echo "Rendered examples/card.vcf to $(abspath $(BUILD)/card.png)"

# Soak runs are long and labelled so; run them with: cd build && ctest -L soak
check: check-normal check-asan

check-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE soak

asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -DVARNEL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

check-asan: asan-build
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -LE soak

# Each case's time beside its floor, measured in one run.
bench: build
	$(BUILD)/bench/varnel-bench

# A Debian package of the library, its header, CMake and pkg-config files and varnel-render.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
