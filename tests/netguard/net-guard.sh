#!/bin/sh
# A player's round (menu, ride, menu) run under the network recorder, three times:
#   1. no service settings: not one connect, send or name lookup off loopback;
#   2. a loopback ping target and remote address: the recorder sees the probe's connect (so run 1
#      could have failed), the fetch's answer is taken in, nothing goes off loopback and neither
#      address reaches the log;
#   3. a ping target off loopback (a documentation address): the recorder notes it as outside and
#      refuses it, so nothing leaves the machine even here.
# Usage: net-guard.sh FREEWHEEL RECORDER.so SCRIPT
set -u
game=$1 recorder=$2 script=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# run NAME [services.json text]
run() {
    mkdir "$work/$1"
    [ $# -ge 2 ] && printf '%s\n' "$2" > "$work/$1/services.json"
    : > "$work/$1.net"
    # A sanitizer build wants its runtime first in the list of libraries; the recorder goes first here.
    FW_NET_RECORD="$work/$1.net" LD_PRELOAD="$recorder" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
        "$game" --headless --script "$script" --data-dir "$work/$1" --seed 1 > "$work/$1.log" 2>&1
    status=$?
    if [ $status -ne 0 ]; then
        echo "run $1: the game failed ($status):"; tail -20 "$work/$1.log"; failed=1
    fi
}
fail() { echo "run $1: $2"; echo "recorded:"; cat "$work/$1.net"; failed=1; }

run plain
if grep -q -e ' outside ' -e '^resolve ' "$work/plain.net"; then fail plain "reached for the network with no settings"; fi

run loopback '{"ping.target": "127.0.0.1:9", "remote.url": "http://127.0.0.1:9/remote-settings"}'
grep -q '^connect loopback 127.0.0.1 9$' "$work/loopback.net" || fail loopback "the probe's connect was not seen"
if grep -q ' outside ' "$work/loopback.net"; then fail loopback "went off loopback"; fi
# The fetch ran at start-up and its answer (a refused connection) was taken in by the frame loop;
# the addresses, being settings, stay out of the log.
grep -q 'remote settings: the fetch brought nothing usable' "$work/loopback.log" ||
    { echo "run loopback: the remote settings' fetch was never taken in"; tail -20 "$work/loopback.log"; failed=1; }
if grep -q '127\.0\.0\.1' "$work/loopback.log"; then echo "run loopback: a setting reached the log"; failed=1; fi

run outside '{"ping.target": "192.0.2.1:9"}'
grep -q '^connect outside 192.0.2.1 9$' "$work/outside.net" || fail outside "a target off loopback was not noted as outside"

[ $failed -eq 0 ] && echo "no connection off loopback without settings; the recorder sees the probe"
exit $failed
