#!/usr/bin/env bash
# Quitting from the menu ends the process with status 0 and keeps what was saved before it.
#   quit.sh FREEWHEEL [XVFB_RUN]   (with XVFB_RUN: the quitting run has the window)
set -u
bin=$1
xvfb=${2:-}
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if [[ -n $xvfb ]]; then
    out=$(timeout 120 "$xvfb" -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$tmp/data" --seed 1 \
        --script "$here/quit_from_menu.lua" 2>&1)
else
    out=$(timeout 60 "$bin" --headless --data-dir "$tmp/data" --seed 1 --script "$here/quit_from_menu.lua" 2>&1)
fi
code=$?
[[ $code == 0 ]] || fail "quitting from the menu exited $code, not 0: $out"
[[ $out == *"the game quit"* ]] || fail "the run did not end by the quit call: $out"
[[ $out != *"went on after"* ]] || fail "the script went on after the quit: $out"

out=$(timeout 60 "$bin" --headless --data-dir "$tmp/data" --seed 1 --script "$here/quit_kept.lua" 2>&1)
code=$?
[[ $code == 0 && $out == *"2 passed, 0 failed"* ]] || fail "the next run did not find the saved values: $out"

[[ $failures == 0 ]] && echo "quit: all cases passed"
exit $((failures > 0))
