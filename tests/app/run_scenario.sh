#!/usr/bin/env bash
# Runs the game headless on a scenario with a fresh data folder; extra arguments go to the game.
set -euo pipefail
game=$1
script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" --script "$script" "$@"
