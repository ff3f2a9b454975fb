# Set-up, build and tests in two commands: `make run` and `make test`. Each installs the missing
# Debian packages, configures once (CMake presets in CMakePresets.json) and builds what it needs.
JOBS := $(shell nproc)
MAKEFLAGS += --no-print-directory
quietly := scripts/quietly.sh

# $(call configure,PRESET,DIR): configures DIR from PRESET unless it is configured already; a
# configured tree re-runs CMake by itself when a CMakeLists.txt changes.
configure = test -f $(2)/CMakeCache.txt || $(quietly) "Configuring $(2)/" $(2)/configure.log cmake --preset $(1)

.PHONY: run build test test-sanitize lint bench fuzz package check-package deps clean

run: deps
	@$(call configure,dev,build)
	@$(quietly) "Building the window" build/build.log cmake --build --preset dev --target kelvash -j $(JOBS)
	./build/ui/kelvash

build: deps
	@$(call configure,dev,build)
	@$(quietly) "Building every program, test and benchmark" build/build.log cmake --build --preset dev -j $(JOBS)

test: build
	@scripts/run_tests.sh dev

# Model, engine, journal and replay tests once more under AddressSanitizer and UBSan.
test-sanitize: deps
	@$(call configure,asan,build-asan)
	@$(quietly) "Building under sanitizers" build-asan/build.log cmake --build --preset asan -j $(JOBS)
	@scripts/run_tests.sh asan

# Formatting and clang-tidy over the sources of the development build.
lint: build
	@scripts/lint.sh build

# Speed as the package ships it: the optimised build in build-bench/.
bench: deps
	@$(call configure,bench,build-bench)
	@$(quietly) "Building the benchmarks in build-bench/" build-bench/build.log cmake --build --preset bench -j $(JOBS)
	@bench/run.sh build-bench

# The log reader under libFuzzer for FUZZ_SECONDS (60 unless given).
FUZZ_SECONDS ?= 60
fuzz: deps
	@scripts/fuzz.sh $(FUZZ_SECONDS)

# The Debian package, from a clean release build in build-release/, checked by lintian.
package: deps
	@$(quietly) "Building the package in build-release/" build-release.log bash scripts/package.sh
	@ls build-release/kelvash_*.deb

# Installs the package, starts it from its menu entry, runs kelvash-replay, removes it (root).
check-package: package
	@bash scripts/check_package.sh build-release/kelvash_*.deb

deps:
	@bash scripts/install_deps.sh

clean:
	rm -rf build build-asan build-bench build-release build-fuzz build-release.log
