#!/usr/bin/python3
"""Martingale sessions on a fixed red bet, as a user would script them with numpy: every session
at once, one vectorised step a spin over the sessions still playing.

The rules are kelvash-replay's (--stake martingale --at-limit reset): the stake doubles after a
loss and goes back to the unit after a win; a stake over the table maximum or the bankroll goes
back to the unit; a session ends when its bankroll cannot cover the unit, on reaching the
bankroll plus the target, or when its spins run out.

Prints one JSON object: the sessions, the spins played, the shares ruined and at the target, and
the seconds the simulation took (numpy's import and the start of Python left out)."""

import argparse
import json
import time

import numpy as np

RED = np.zeros(37, dtype=bool)
RED[[1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36]] = True


def simulate(sessions, spins, bankroll, table_max, target, unit, seed):
    rng = np.random.default_rng(seed)
    cash = np.full(sessions, bankroll, dtype=np.int64)
    stake = np.full(sessions, unit, dtype=np.int64)
    top = bankroll + target
    played = ruined = reached = 0
    for _ in range(spins):
        if cash.size == 0:
            break
        stake[stake > np.minimum(cash, table_max)] = unit
        won = RED[rng.integers(0, 37, cash.size)]
        cash += np.where(won, stake, -stake)
        stake = np.where(won, unit, 2 * stake)
        played += cash.size
        ruin = cash < unit
        hit = cash >= top
        ruined += int(ruin.sum())
        reached += int(hit.sum())
        going = ~(ruin | hit)
        if not going.all():
            cash = cash[going]
            stake = stake[going]
    return played, ruined, reached


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sessions", type=int, required=True)
    parser.add_argument("--spins", type=int, required=True)
    parser.add_argument("--bankroll", type=int, required=True)
    parser.add_argument("--table-max", type=int, required=True)
    parser.add_argument("--stop-win", type=int, required=True)
    parser.add_argument("--unit", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    a = parser.parse_args()
    start = time.perf_counter()
    played, ruined, reached = simulate(a.sessions, a.spins, a.bankroll, a.table_max,
                                       a.stop_win, a.unit, a.seed)
    seconds = time.perf_counter() - start
    print(json.dumps({"sessions": a.sessions, "spins": played,
                      "ruined_share": ruined / a.sessions, "target_share": reached / a.sessions,
                      "seconds": seconds}))


if __name__ == "__main__":
    main()
