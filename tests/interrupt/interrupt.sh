#!/bin/sh
# A scenario run that gets SIGTERM or SIGINT stops cleanly: it says so on standard error, exits
# with 128 + the signal, and removes its scratch folder, whether it is running frames or
# looping in Lua.  Usage: interrupt.sh FREEWHEEL SCRIPT_DIR
set -u
freewheel=$1
dir=$2
failures=0

fail() {
    echo "FAILED $*"
    failures=$((failures + 1))
}

# run_case SCRIPT SIGNAL EXIT_STATUS
run_case() {
    tmp=$(mktemp -d)
    TMPDIR=$tmp "$freewheel" --headless --script "$dir/$1" --seed 1 >"$tmp/out" 2>"$tmp/err" &
    pid=$!
    # The script says "running" once it is in its long loop.
    until grep -q '^running$' "$tmp/out"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            fail "$1 ended before it was sent $2"
            cat "$tmp/err"
            rm -rf "$tmp"
            return
        fi
        sleep 0.1
    done
    ls -d "$tmp"/freewheel-* >/dev/null 2>&1 || fail "$1: no scratch folder while running"
    kill -s "$2" "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq "$3" ] || fail "$1 after $2: exit status $status, not $3"
    grep -q "stopped by SIG$2" "$tmp/err" || fail "$1 after $2: no message saying it was stopped"
    if ls -d "$tmp"/freewheel-* >/dev/null 2>&1; then fail "$1 after $2: the scratch folder is left behind"; fi
    [ "$failures" -eq 0 ] || cat "$tmp/err"
    rm -rf "$tmp"
}

run_case long_frames.lua TERM 143
run_case long_frames.lua INT 130
run_case catches_everything.lua TERM 143
run_case catches_everything.lua INT 130

[ "$failures" -eq 0 ] && echo "every interrupted run stopped cleanly"
exit "$failures"
