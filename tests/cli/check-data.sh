#!/usr/bin/env bash
# --check-data as a designer runs it: the shipped data passes with a one-line summary; a folder
# holding one broken level fails with exactly one error line naming the file, the JSON path and
# the fault.
# An installed game reads the data installed beside it.
#   check-data.sh FREEWHEEL FIXTURES BUILD_DIR   (FIXTURES: tests/unit/fixtures/levels)
set -u
bin=$1
fixtures=$2
build=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

out=$(env -u FREEWHEEL_DATA -u DISPLAY "$bin" --check-data 2>&1)
code=$?
[[ $code == 0 ]] || fail "the shipped data exited $code: $out"
[[ $out == *"is sound"* && $(grep -c '' <<<"$out") == 1 ]] || fail "the shipped data did not say it is sound in one line: $out"

mkdir -p "$tmp/data/levels"
echo '{"levelsPrefabs": ["good.json"]}' >"$tmp/data/levels.json"
cp "$fixtures/valid_minimal.json" "$tmp/data/levels/good.json"
cp "$fixtures/checkpoint_without_target.json" "$tmp/data/levels/broken.json"
out=$(FREEWHEEL_DATA=$tmp/data "$bin" --check-data 2>&1)
code=$?
[[ $code == 1 ]] || fail "a broken level exited $code, not 1: $out"
want="[error] $tmp/data/levels/broken.json: /triggers/0: missing field \"targetPos\""
[[ $out == "$want" ]] || fail "a broken level said '$out', not '$want'"

rm "$tmp/data/levels/broken.json"
out=$(FREEWHEEL_DATA=$tmp/data "$bin" --check-data 2>&1)
code=$?
[[ $code == 0 && $out == *"1 world file(s), 1 of 20 levels listed"* ]] || fail "the mended folder exited $code: $out"

out=$(FREEWHEEL_DATA=$tmp/nowhere "$bin" --check-data 2>&1)
code=$?
[[ $code == 1 && $out == *"$tmp/nowhere/levels.json: cannot be read"* ]] || fail "a missing folder exited $code: $out"

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null || fail "cmake --install failed"
out=$(env -u FREEWHEEL_DATA "$tmp/prefix/bin/freewheel" --check-data 2>&1)
code=$?
[[ $code == 0 && $out == *"data in $tmp/prefix/share/freewheel is sound"* ]] || fail "the installed game exited $code: $out"

[[ $failures == 0 ]] || exit 1
echo "check-data: all cases pass"
