#!/usr/bin/env bash
# Two runs of the game on one data folder: a fresh install, then the returning player.
# Usage: run_startup_two_runs.sh GAME SCRIPT_DIR [game options...]
set -euo pipefail
game=$1
scripts=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$scripts/first_run.txt" "$@"
"$game" --headless --data-dir "$data" --script "$scripts/second_run.txt" "$@"
