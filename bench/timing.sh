# Sourced by the benchmark scripts that time whole commands.

# seconds COMMAND...: the wall time of one run, its output dropped.
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}

# fastest TIME...: the least of the times.
fastest() { printf '%s\n' "$@" | sort -g | head -n 1; }
