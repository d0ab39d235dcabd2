# SPDX-License-Identifier: BSD-3-Clause
# Wraps CMake: every target installs what is missing, configures and builds in build/.
BUILD ?= build
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
# The same source built against Qt 6, installed beside the Qt 5 build by the install test, and
# its sanitizer build.
QT6_BUILD ?= build-qt6
QT6_ASAN_BUILD ?= build-qt6-asan
# The libFuzzer target, built with clang; make fuzz runs it for FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
SMOKE_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo check check-normal check-asan asan-build qt6-build check-qt6 \
	qt6-asan-build check-qt6-asan fuzz fuzz-build fuzz-smoke memcheck bench package clean gallery

all: build

deps:
	scripts/install-deps.sh

# Tests and benchmarks on, also in a build tree that make demo configured without them.
configure: deps
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DVARNEL_BUILD_BENCH=ON \
	  -DVARNEL_INSTALL_BESIDE=$(abspath $(QT6_BUILD)) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the demo needs (the library and varnel-render), a line a stage; each stage's output
# goes to the log, which is shown when the stage fails.
DEMO_LOG = $(BUILD)/demo.log
demo-stage = { $(2); } >>$(DEMO_LOG) 2>&1 || { tail -n 40 $(DEMO_LOG); \
	echo "demo: $(1) failed; the whole log is $(abspath $(DEMO_LOG))"; exit 1; }
demo:
	@mkdir -p $(BUILD) && : >$(DEMO_LOG)
	@echo "demo: [1/4] installing what is missing (Qt 5, CMake, a compiler, libzint)"
	@$(call demo-stage,installing,VARNEL_DEMO=1 scripts/install-deps.sh)
	@echo "demo: [2/4] configuring in $(BUILD)/"
	@$(call demo-stage,configuring,cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF \
	  -DVARNEL_BUILD_BENCH=OFF $(CMAKE_FLAGS))
	@echo "demo: [3/4] building the library and varnel-render"
	@$(call demo-stage,building,cmake --build $(BUILD) -j $(JOBS) --target varnel varnel-render)
	@echo "demo: [4/4] rendering examples/card.vcf"
	@$(BUILD)/tools/varnel-render --size 400 -o $(BUILD)/card.png examples/card.vcf
	@echo "demo: wrote $(abspath $(BUILD)/card.png), a QR code of the card"

# A short fuzzing run from the seeds, then the suite in the sanitizer builds (Qt 5, Qt 6), the
# Qt 6 build and the normal build (last, so that its summary closes the output). Soak runs are long
# and labelled so; run them with: cd build && VARNEL_SOAK=1 ctest -L soak
check:
	$(MAKE) fuzz-smoke
	$(MAKE) check-asan
	$(MAKE) check-qt6-asan
	$(MAKE) check-qt6
	$(MAKE) check-normal

# $(call configure-build,DIR,FLAGS) configures and builds one build tree.
configure-build = cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) && cmake --build $(1) -j $(JOBS)
SUITE = ctest --output-on-failure -j $(JOBS) -LE soak

# The install test installs the Qt 6 build beside this one.
check-normal: build qt6-build
	cd $(BUILD) && $(SUITE)

qt6-build: deps
	$(call configure-build,$(QT6_BUILD),-DVARNEL_QT_MAJOR=6)

check-qt6: qt6-build
	cd $(QT6_BUILD) && $(SUITE)

asan-build: deps
	$(call configure-build,$(ASAN_BUILD),-DVARNEL_SANITIZE=ON)

check-asan: asan-build
	cd $(ASAN_BUILD) && $(SUITE)

qt6-asan-build: deps
	$(call configure-build,$(QT6_ASAN_BUILD),-DVARNEL_QT_MAJOR=6 -DVARNEL_SANITIZE=ON)

check-qt6-asan: qt6-asan-build
	cd $(QT6_ASAN_BUILD) && $(SUITE)

# A call over one second is a hang; inputs may hold a few kilobytes of data.
FUZZ_RUN = ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(abspath cmake/sanitize/lsan.supp):print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(FUZZ_BUILD)/tests/fuzz/fuzz_wrapper -timeout=1 -max_len=8192 \
	-artifact_prefix=$(FUZZ_BUILD)/findings/

fuzz-build:
	VARNEL_FUZZ=1 scripts/install-deps.sh
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DVARNEL_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_wrapper
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/findings

# Grows $(FUZZ_BUILD)/corpus from the seeds; findings land in $(FUZZ_BUILD)/findings.
fuzz: fuzz-build
	$(FUZZ_RUN) -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus tests/fuzz/corpus

fuzz-smoke: fuzz-build
	rm -rf $(FUZZ_BUILD)/smoke && mkdir $(FUZZ_BUILD)/smoke
	$(FUZZ_RUN) -max_total_time=$(SMOKE_SECONDS) $(FUZZ_BUILD)/smoke tests/fuzz/corpus

# A short soak run under valgrind's memcheck: any invalid access or leak fails it.
MEMCHECK_ITERATIONS ?= 1300
memcheck: build
	VARNEL_MEMCHECK=1 scripts/install-deps.sh
	cd $(BUILD) && XDG_RUNTIME_DIR=$(abspath $(BUILD))/xdg-runtime QT_QPA_PLATFORM=offscreen \
	VARNEL_SOAK=1 VARNEL_SOAK_ITERATIONS=$(MEMCHECK_ITERATIONS) \
	valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite,indirect \
	--error-exitcode=9 --suppressions=$(abspath cmake/sanitize/valgrind.supp) tests/tst_soak

# Each case's time beside its floor, measured in one run, in the Qt 5 and in the Qt 6 build.
# Qt wants a private runtime folder; each build tree has one.
bench: build qt6-build
	@echo "Qt 5 ($(BUILD)):"
	XDG_RUNTIME_DIR=$(abspath $(BUILD))/xdg-runtime $(BUILD)/bench/varnel-bench
	@echo "Qt 6 ($(QT6_BUILD)):"
	XDG_RUNTIME_DIR=$(abspath $(QT6_BUILD))/xdg-runtime $(QT6_BUILD)/bench/varnel-bench

# The Debian packages libvarnel1, libvarnel-dev and varnel-tools (Qt 5), libvarnel-qt6-1,
# libvarnel-qt6-dev and varnel-tools-qt6 (Qt 6), built from debian/ in $(BUILD)/deb-src/ and
# checked by lintian; the .deb files land in $(BUILD)/debian-packages/.
package: deps
	JOBS=$(JOBS) scripts/build-packages.sh $(BUILD)

# One image per family into docs/gallery/, each painted by varnel-render at its natural size.
GALLERY := docs/gallery
RENDER = $(BUILD)/tools/varnel-render

gallery: build
	mkdir -p $(GALLERY)
	$(RENDER) --size 240 -o $(GALLERY)/qr-card.png examples/card.vcf
	$(RENDER) --symbology 20 --data "varnel-render" --module 2 -o $(GALLERY)/code128.png
	$(RENDER) --symbology 13 --data 501234567890 --set showQuietZoneMarks=true --module 2 \
	  -o $(GALLERY)/ean13.png
	$(RENDER) --symbology 34 --data 03600029145 --module 2 -o $(GALLERY)/upca.png
	$(RENDER) --symbology 55 --data "varnel paints every family" --module 3 \
	  -o $(GALLERY)/pdf417.png
	$(RENDER) --symbology 81 --data "[01]98898765432106[3202]012345[15]991231" \
	  --set databarColumns=2 --module 2 -o $(GALLERY)/databar-expanded-stacked.png
	$(RENDER) --symbology 130 --data "[99]1234-abcd" --primary 331234567890 --module 2 \
	  -o $(GALLERY)/ean13-composite.png
	$(RENDER) --symbology 132 --data "[17]010200" --primary 0361234567890 --module 2 \
	  -o $(GALLERY)/databar-composite.png
	$(RENDER) --symbology 13 --data 501234567890 --module-mm 0.33 -o $(GALLERY)/ean13-0.33mm.svg
	$(BUILD)/tools/print-label $(GALLERY)/label.pdf
	pdftoppm -r 200 -png -singlefile $(GALLERY)/label.pdf $(GALLERY)/label
	@echo "Rendered the gallery into $(abspath $(GALLERY))"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(QT6_BUILD) $(QT6_ASAN_BUILD) $(FUZZ_BUILD)
