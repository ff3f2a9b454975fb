# Set-up, build and tests in two commands: `make run` and `make test`.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
JOBS := $(shell nproc)
MAKEFLAGS += --no-print-directory

.PHONY: run test deps configure build test-sanitize bench clean

run: build
	./$(BUILD_DIR)/ui/kelvash

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

deps:
	bash scripts/install_deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Model and engine tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DKELVASH_SANITIZE=ON -DKELVASH_BUILD_UI=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/kelvash_bench

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
