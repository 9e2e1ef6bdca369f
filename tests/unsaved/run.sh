#!/bin/sh
# Runs a scenario with a data folder whose save cannot be written (its WAL is a folder), and
# removes the folder after.  Usage: run.sh FREEWHEEL SCRIPT
set -u
dir=$(mktemp -d) || exit 1
mkdir "$dir/prefs.sqlite-wal"
"$1" --headless --script "$2" --data-dir "$dir" --seed 1
status=$?
rm -rf "$dir"
exit "$status"
