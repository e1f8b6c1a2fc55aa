#!/usr/bin/env bash
# Hostile inputs to the game and the asset validator: each must end in its exit code with an error
# naming the file and the limit or field, within the time limit, never in a crash or a hang.
#   hostile_inputs.sh GAME VALIDATOR FIXTURES
set -uo pipefail
game=$1
validator=$2
fixtures=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Files too large to keep in the repository are made here.
python3 - "$work" <<'PY'
import sys, os
work = sys.argv[1]
os.makedirs(f"{work}/deep-children/scenes")
open(f"{work}/deep-children/scenes/build.json", "w").write('{"scenes": [{"name": "S", "path": "scenes/S.json"}]}')
n = 20000
open(f"{work}/deep-children/scenes/S.json", "w").write(
    '{"objects": [' + '{"name": "A", "children": [' * n + ']}' * n + ']}')
open(f"{work}/deep-sdk.json", "w").write('{"ads": ' + '[' * 100000 + ']' * 100000 + '}')
PY
mkdir -p "$work/a-folder"

fails=0
play=("$game" --headless --data-dir)
# expected exit | text the output must hold | command
check() {
    local want=$1 text=$2
    shift 2
    local out code
    out=$(timeout 120 "$@" 2>&1)
    code=$?
    if [[ $code -ne $want ]] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL: $* -> exit $code (wanted $want), output lacks: $text"
        tail -5 <<<"$out"
        fails=$((fails + 1))
    else
        echo "ok:   exit $code  $text"
    fi
}

check 2 "--seconds needs a number of seconds" "${play[@]}" "$(mktemp -d -p "$work")" --seconds nan
check 2 "--seconds needs a number of seconds" "${play[@]}" "$(mktemp -d -p "$work")" --seconds -3
check 2 "--sdk-config $work/a-folder: not a file" "${play[@]}" "$(mktemp -d -p "$work")" --sdk-config "$work/a-folder"
check 0 "($work/deep-sdk.json: nested deeper than 64 levels); ignored" "${play[@]}" "$(mktemp -d -p "$work")" --sdk-config "$work/deep-sdk.json" --seconds 3
check 2 "--autoplay needs a number of days, 1 or more, or all" "${play[@]}" "$(mktemp -d -p "$work")" --autoplay All
check 2 "--autoplay needs a number of days, 1 or more, or all" "${play[@]}" "$(mktemp -d -p "$work")" --autoplay 2days
check 2 "--autoplay and --script cannot go together" "${play[@]}" "$(mktemp -d -p "$work")" --autoplay all --script "$fixtures/no_quit.txt"
check 3 "$work/a-folder: is a folder, not a script" "${play[@]}" "$(mktemp -d -p "$work")" --script "$work/a-folder"
check 3 "empty.txt: the script has no commands" "${play[@]}" "$(mktemp -d -p "$work")" --script "$fixtures/empty.txt"
check 1 "wait_nan.txt:2: wait: expected a number of seconds" "${play[@]}" "$(mktemp -d -p "$work")" --script "$fixtures/wait_nan.txt"
check 1 "negative_frames.txt:1: frames: expected a number of frames" "${play[@]}" "$(mktemp -d -p "$work")" --script "$fixtures/negative_frames.txt"
check 0 "script: last line" "${play[@]}" "$(mktemp -d -p "$work")" --script "$fixtures/no_quit.txt"
check 1 "scenes/build.json: scenes: the build list is empty" "$validator" "$fixtures/empty-build"
check 1 "scenes/S.json: invalid JSON: [json.exception.out_of_range.406] number overflow" "$validator" "$fixtures/huge-number"
check 1 "scenes/S.json: nested deeper than 64 levels" "$validator" "$work/deep-children"
check 1 "scenes/S.json: objects[0].overrides[0]: \"path\" and \"component\" must be strings" "$validator" "$fixtures/override-number"
check 1 "more than 50000 objects in one load" "$validator" "$fixtures/self-inclusion"

[[ $fails -eq 0 ]] || { echo "$fails hostile input(s) not handled"; exit 1; }
