#!/usr/bin/env bash
# Several runs of the game on one data folder, one scenario each, in order.
# Usage: run_scenario_sequence.sh GAME SCRIPT... [-- game options...]
set -euo pipefail
game=$1
shift
scripts=()
while [[ $# -gt 0 && $1 != "--" ]]; do
    scripts+=("$1")
    shift
done
[[ $# -gt 0 ]] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for s in "${scripts[@]}"; do
    "$game" --headless --data-dir "$data" --script "$s" "$@"
done
