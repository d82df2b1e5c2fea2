#!/usr/bin/env python3
"""Plays player profiles in the headless game and in balance_sim.py and compares the two.

For every PROFILE:DAYS the profile's plan is written as a play script, the game plays it from
a fresh data folder once per game seed, and the saved state it leaves (coins earned, level,
pots owned, cats met) must lie within the spread of the model's figures over the model's seeds
for the same plan: between the lowest and the highest, widened by a quarter of that spread on
each side. Exit status 0 when every figure agrees, 1 when one does not, 2 on a usage error.

Usage: sim_vs_game.py --game BUILD/mirumoko --resources BUILD/resources [--csv DIR]
                      [--profiles absent:14,casual:7] [--game-seeds 1,2] [--sim-seeds 40]
"""
import argparse
import concurrent.futures
import os
import plistlib
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance_sim  # noqa: E402

CLOCK = 1767254400  # 2026-01-01 08:00 UTC: the first check-in of every plan is at 08:00
FIGURES = ("total", "level", "pots", "met")


def read_plist(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as f:
        return plistlib.load(f)


def game_figures(folder):
    """The figures of a saved state: coins earned, level, pots owned, cats in the album."""
    info = read_plist(folder, "userinfo.plist")
    items = read_plist(folder, "haveitem.plist").get("item", [])
    album = read_plist(folder, "albch.plist")
    cats = next(iter(album.values()), []) if album else []
    owned = 1 + sum(1 for pair in items[1:] if int(pair[1]) > 0) if items else 4
    return dict(total=int(info.get("totalCoin", 0)), level=int(info.get("readLetter", 0)) + 1,
                pots=owned, met=len({str(entry[0]) for entry in cats}))


def play_game(game, resources, script_lines, seed, work):
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, f"plan-{seed}.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(script_lines) + "\n")
    data = os.path.join(work, f"data-{seed}")
    run = subprocess.run([game, "--headless", "--resources", resources, "--data", data,
                          "--seed", str(seed), "--clock", str(CLOCK), "--script", script,
                          "--log-level", "error"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         timeout=600, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"the game ended with {run.returncode}:\n{run.stdout[-2000:]}")
    return game_figures(data)


def spread(values):
    lo, hi = min(values), max(values)
    slack = (hi - lo) / 4
    return lo - slack, hi + slack


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--resources", required=True)
    ap.add_argument("--csv", help="the tables the model reads (default: RESOURCES/csv)")
    ap.add_argument("--profiles", default="absent:14,casual:7,engaged:4")
    ap.add_argument("--game-seeds", default="1,2")
    ap.add_argument("--sim-seeds", type=int, default=40)
    args = ap.parse_args(argv)
    try:
        plans = [(name, int(days)) for name, days in
                 (item.split(":") for item in args.profiles.split(","))]
        game_seeds = [int(s) for s in args.game_seeds.split(",")]
    except ValueError:
        ap.print_usage(sys.stderr)
        return 2
    for name, _ in plans:
        if name not in balance_sim.PROFILES:
            print(f"unknown profile {name}", file=sys.stderr)
            return 2
    tables = balance_sim.Tables(args.csv or os.path.join(args.resources, "csv"))
    failures = 0
    with tempfile.TemporaryDirectory(prefix="mirumoko-balance-") as work:
        for name, days in plans:
            events, lines = balance_sim.plan(name, days)
            model = [balance_sim.play(tables, name, days, seed, events)[0].figures()
                     for seed in range(args.sim_seeds)]
            # one game per seed, at most four at once
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                games = list(pool.map(
                    lambda seed: play_game(args.game, args.resources, lines, seed,
                                           os.path.join(work, name)), game_seeds))
            for seed, got in zip(game_seeds, games):
                for key in FIGURES:
                    lo, hi = spread([m[key] for m in model])
                    ok = lo <= got[key] <= hi
                    failures += 0 if ok else 1
                    print(f"{'ok  ' if ok else 'FAIL'} {name} {days} days, game seed {seed}: "
                          f"{key} {got[key]} (model over {args.sim_seeds} seeds: "
                          f"{min(m[key] for m in model)}..{max(m[key] for m in model)}, "
                          f"accepted {lo:.1f}..{hi:.1f})")
    if failures:
        print(f"{failures} figure{'s' if failures != 1 else ''} of the game outside the "
              "model's spread")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
