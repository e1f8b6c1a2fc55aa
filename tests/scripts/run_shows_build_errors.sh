#!/usr/bin/env bash
# scripts/run against stand-in setup and build steps: a failing build's output reaches the
# developer and the game is not started; a passing build stays quiet and starts it.
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/build/app/game"
cp "$src/scripts/run" "$tmp/scripts/run"
printf '#!/bin/sh\nexit 0\n' >"$tmp/scripts/setup"
printf '#!/bin/sh\necho "started $*"\n' >"$tmp/build/app/game/homeday"
chmod +x "$tmp/scripts/setup" "$tmp/build/app/game/homeday"

fail=0
check() {  # name, build step body, expected exit, text expected, text not expected
    printf '#!/bin/sh\n%s\n' "$2" >"$tmp/scripts/build"
    chmod +x "$tmp/scripts/build"
    set +e
    out=$("$tmp/scripts/run" --headless 2>&1)
    rc=$?
    set -e
    if [[ $rc -ne $3 ]]; then echo "FAIL $1: exit $rc, expected $3"; fail=1; fi
    if [[ -n "$4" && "$out" != *"$4"* ]]; then echo "FAIL $1: no '$4' in: $out"; fail=1; fi
    if [[ -n "$5" && "$out" == *"$5"* ]]; then echo "FAIL $1: '$5' in: $out"; fail=1; fi
}
check "compile error on stdout" 'echo "Foo.cpp:3:1: error: expected ;"; exit 1' 1 "Foo.cpp:3:1: error: expected ;" "started --headless"
check "configure error on stderr" 'echo "CMake Error: no compiler" >&2; exit 1' 1 "CMake Error: no compiler" "started --headless"
check "passing build" 'echo "[1/1] Linking homeday"; exit 0' 0 "started --headless" "Linking"
[[ $fail -eq 0 ]] && echo "scripts/run: all cases pass"
exit $fail
