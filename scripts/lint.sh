#!/usr/bin/env bash
# lint.sh BUILD_DIR: the sources' formatting against .clang-format, and clang-tidy with the
# checks of .clang-tidy over every source of the configured and built tree BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:?usage: lint.sh BUILD_DIR}
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "Checking the format of ${#sources[@]} files..."
clang-format --dry-run --Werror "${sources[@]}"

echo "clang-tidy..."
# Only our own sources; the build's generated files are the tools'.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" \
    "^$root/(model|engine|ui|journal|stats|report|replay|tools|data|tests|bench)/" >"$build/clang-tidy.log" 2>&1 || {
    grep -vE '^(clang-tidy|\[[0-9]+/[0-9]+\])|warnings? generated|Suppressed|Use -header-filter' \
        "$build/clang-tidy.log"
    echo "clang-tidy found problems (full log: $build/clang-tidy.log)"
    exit 1
}
echo "clang-tidy: clean"
