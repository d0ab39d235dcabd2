# Wraps CMake: every target installs what is missing, configures and builds in build/.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo check bench package clean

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

check: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Each case's time beside its floor, measured in one run.
bench: build
	$(BUILD)/bench/varnel-bench

# A Debian package of the library, its header, CMake and pkg-config files and varnel-render.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
