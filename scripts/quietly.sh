#!/usr/bin/env bash
# quietly.sh WHAT LOG COMMAND...: says WHAT on one line, runs COMMAND with its output kept in
# LOG, and shows that output only when the command fails.
set -uo pipefail
what=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
printf '%s...' "$what"
if "$@" >"$log" 2>&1; then
    echo ' done'
    exit 0
fi
status=$?
echo ' failed:'
cat "$log"
exit "$status"
