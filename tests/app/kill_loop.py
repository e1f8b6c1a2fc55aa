#!/usr/bin/env python3
"""Plays the game headless on one data folder and kills it with SIGKILL at seeded random moments.

After every kill the preference store must pass SQLite's integrity check and hold every value the
game logged as committed ("prefs: committed KEY=VALUE"), unless a later write or delete replaced it.

    kill_loop.py GAME SCRIPT... [--kills N] [--seed S]
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def read_store(path):
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = {k: (t, v) for k, t, v in db.execute("SELECT key, type, value FROM prefs")}
    finally:
        db.close()
    return verdict, values


def same(stored, text):
    kind, value = stored
    if kind == 1:
        return str(value) == text
    if kind == 2:
        return abs(float(value) - float(text)) <= 1e-4 * max(1.0, abs(float(text)))
    return str(value) == text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("scripts", nargs="+")
    ap.add_argument("--kills", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="homeday-kill-")
    store = os.path.join(data, "prefs.sqlite3")
    confirmed = {}  # key -> every value logged for it, oldest first; None for a delete
    # Kills land within a run's length, learnt from the runs that ended on their own.
    length = {}
    kills = integrity_failures = lost = 0
    for run in range(args.kills):
        script = args.scripts[run % len(args.scripts)]
        delay = rng.uniform(0.02, length.get(script, 2.0))
        started = time.monotonic()
        log_path = os.path.join(data, "run.log")
        with open(log_path, "w") as log:
            game = subprocess.Popen(
                [args.game, "--headless", "--data-dir", data, "--script", script, "--log-events",
                 "--log-commits", "--seed", str(run + 1)],
                stdout=log, stderr=subprocess.STDOUT)
            try:
                game.wait(timeout=delay)
                length[script] = time.monotonic() - started
            except subprocess.TimeoutExpired:
                game.send_signal(signal.SIGKILL)
                game.wait()
                kills += 1
        with open(log_path, errors="replace") as log:
            for line in log:
                marker = line.find("prefs: committed ")
                if marker >= 0:
                    key, _, value = line[marker + len("prefs: committed "):].rstrip("\n").partition("=")
                    confirmed.setdefault(key, []).append(value)
                elif "prefs: deleted everything" in line:
                    for key in confirmed:
                        confirmed[key].append(None)
                elif (marker := line.find("prefs: deleted ")) >= 0:
                    confirmed.setdefault(line[marker + len("prefs: deleted "):].strip(), []).append(None)
        if not os.path.exists(store):
            continue
        verdict, values = read_store(store)
        if verdict != "ok":
            integrity_failures += 1
            print(f"run {run}: integrity check: {verdict}")
        for key, history in confirmed.items():
            last = history[-1]
            stored = values.get(key)
            if last is None:
                continue
            # A commit that landed just before the kill may not have reached the log: the store then
            # holds a newer value than the last logged one, never an older or a missing one.
            older = [v for v in history[:-1] if v is not None and v != last]
            if stored is None or (not same(stored, last) and any(same(stored, v) for v in older)):
                lost += 1
                print(f"run {run}: {key} should be {last!r}, the store holds {stored!r}")
        confirmed = {k: [h[-1]] for k, h in confirmed.items()}
    print(f"kill loop: {args.kills} runs, {kills} killed, {len(confirmed)} keys confirmed, "
          f"integrity failures {integrity_failures}, lost values {lost}")
    return 0 if integrity_failures == 0 and lost == 0 and kills > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
