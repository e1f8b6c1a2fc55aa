#!/usr/bin/env bash
# Plays each given day with the walkthrough from a fresh data folder started on that day; the first day
# that cannot be finished fails the run with the walkthrough's stuck step.
set -euo pipefail
game=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for day in "$@"; do
    mkdir -p "$work/data$day"
    printf 'saved-day %s\nreturning-player\nwalkthrough-day 180\n' "$day" >"$work/day$day.txt"
    if ! "$game" --headless --data-dir "$work/data$day" --script "$work/day$day.txt" >"$work/day$day.log" 2>&1; then
        grep -m1 "walkthrough" "$work/day$day.log" | tail -1 || true
        grep "stuck on\|script failed" "$work/day$day.log" | tail -2
        exit 1
    fi
    echo "day $day played to its end"
done
