#!/usr/bin/env bash
# Fuzzes the readers of spin logs, spin lists and session records with libFuzzer for SECONDS
# seconds, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/, apart from the main build and without Qt or a display. Exits non-zero on a finding and leaves its input in
# build-fuzz/findings/; replay one with build-fuzz/log_reader_fuzz FILE.
# Needs the Debian packages: clang libclang-rt-14-dev cmake make.
set -euo pipefail

usage="usage: $0 SECONDS"
seconds="${1:-}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "$usage" >&2
    exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
packages="clang libclang-rt-14-dev cmake make"

if ! command -v clang++ >/dev/null || ! command -v cmake >/dev/null; then
    echo "fuzz.sh: clang++ or cmake is missing; install them with: apt-get install -y $packages" >&2
    exit 2
fi
runtime="$(clang++ -print-runtime-dir)/libclang_rt.fuzzer-$(uname -m).a"
if [ ! -f "$runtime" ]; then
    echo "fuzz.sh: libFuzzer ($runtime) is missing; install it with: apt-get install -y $packages" >&2
    exit 2
fi

CC=clang CXX=clang++ cmake -S "$root/tests/fuzz" -B "$build" \
    -DKELVASH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target log_reader_fuzz -j "$(nproc)"

# New inputs go to the corpus in the build folder; the seeds in the tree stay as they are.
corpus="$build/corpus/log_reader"
findings="$build/findings"
mkdir -p "$corpus" "$findings"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
symbolizer="$(dirname "$(readlink -f "$(command -v clang++)")")/llvm-symbolizer"
if [ -x "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi

"$build/log_reader_fuzz" \
    -max_total_time="$seconds" \
    -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$findings/" \
    -dict="$root/tests/fuzz/log_reader.dict" \
    "$corpus" "$root/tests/fuzz/corpus/log_reader"
