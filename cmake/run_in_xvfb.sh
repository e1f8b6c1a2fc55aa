#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: run_in_xvfb.sh COMMAND [ARGS...]
# The server picks a free display number itself (-displayfd), so window tests can run side by side;
# xvfb-run -a guesses a number first and races with its neighbours.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 30 display <"$fifo" || { echo "run_in_xvfb.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$display "$@"
