#!/usr/bin/env bash
# Runs the game headless in autoplay from a fresh data folder; extra arguments go to the game.
set -euo pipefail
game=$1
shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$game" --headless --data-dir "$data" "$@"
