#!/usr/bin/env bash
# numpy_ratio.sh BUILD_DIR: kelvash-replay --sessions against the numpy script a user would write
# (bench/numpy_martingale.py), on the same martingale sessions: the same numbers of sessions and
# spins, bankroll, table maximum and target. Each command is timed whole, as a user runs it,
# alternately, three rounds, and the fastest of each is kept. Kelvash runs twice: on the window's
# own picks, and with --bet Red, the fixed red bet that the script stakes. Needs python3-numpy.
set -euo pipefail
build=${1:?usage: numpy_ratio.sh BUILD_DIR}
here=$(dirname "$0")
replay=$build/tools/kelvash-replay
python=/usr/bin/python3
"$python" -c 'import numpy' 2>/dev/null || { echo "numpy_ratio.sh: python3-numpy is not installed" >&2; exit 1; }

spins=1000 bankroll=1023 tableMax=512 target=100 rounds=3

# shellcheck source=timing.sh
. "$(dirname "$0")/timing.sh"

echo "Martingale sessions of up to $spins spins from $bankroll units, table maximum $tableMax, target +$target"
echo "(whole commands, fastest of $rounds rounds each; kelvash-replay on its default $(nproc) threads,"
echo "numpy on one; load average $(cut -d' ' -f1-3 /proc/loadavg)):"
for sessions in 10000 100000; do
    plan=(--random "$spins" --sessions "$sessions" --stake martingale --bankroll "$bankroll"
          --table-max "$tableMax" --stop-win "$target")
    numpyRun=("$python" "$here/numpy_martingale.py" --sessions "$sessions" --spins "$spins"
              --bankroll "$bankroll" --table-max "$tableMax" --stop-win "$target")
    numpy=() picks=() fixed=()
    for _ in $(seq "$rounds"); do
        numpy+=("$(seconds "${numpyRun[@]}")")
        picks+=("$(seconds "$replay" "${plan[@]}")")
        fixed+=("$(seconds "$replay" "${plan[@]}" --bet Red)")
    done
    n=$(fastest "${numpy[@]}") p=$(fastest "${picks[@]}") f=$(fastest "${fixed[@]}")
    # The spins each played, and the share ruined: the same rules give the same shares, give or
    # take chance.
    numpyJson=$("${numpyRun[@]}")
    fixedJson=$("$replay" "${plan[@]}" --bet Red --json)
    "$python" - "$sessions" "$n" "$p" "$f" "$numpyJson" "$fixedJson" <<'PY'
import json, sys
sessions, n, p, f = int(sys.argv[1]), *map(float, sys.argv[2:5])
numpy, fixed = json.loads(sys.argv[5]), json.loads(sys.argv[6])
print(f"  {sessions:,} sessions:")
print(f"    numpy script, red:         {n:6.3f} s  ({numpy['spins'] / n / 1e6:5.1f} million spins a second; "
      f"{numpy['ruined_share']:.2%} ruined)")
print(f"    kelvash-replay, its picks: {p:6.3f} s  ({n / p:4.2f}x numpy's speed; goal: at least 1x)")
print(f"    kelvash-replay --bet Red:  {f:6.3f} s  ({n / f:4.2f}x numpy's speed; goal: at least 5x; "
      f"{fixed['spins'] / f / 1e6:5.1f} million spins a second; "
      f"{fixed['stake']['ruined_share']:.2%} ruined)")
PY
done
