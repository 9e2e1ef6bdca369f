#!/usr/bin/env bash
# The GL program cache in the window: the first run builds the programs and keeps them; the next
# takes them all from the cache and draws the same picture; files that are damaged, cut short,
# from other sources or not program files at all are refused (the run builds those programs from
# their sources, draws correctly and ends with status 0) and written again; so is a file whose
# binary passes every check of ours but which the driver refuses.
#   program-cache.sh FREEWHEEL XVFB_RUN SCENARIO
set -u
bin=$1
xvfb=$2
scenario=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cache=$tmp/data/cache/gl-programs
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
run() {
    out=$(timeout 200 "$xvfb" -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$tmp/data" --seed 1 --script "$scenario" 2>&1)
    code=$?
    [[ $code == 0 ]] || fail "$1: the run exited $code: $out"
    [[ $out == *" 0 failed"* ]] || fail "$1: the picture is not right: $out"
}
counts() { grep -o 'GL programs: [0-9]* from the cache, [0-9]* compiled, [0-9]* cached files refused' <<<"$out"; }

run "first run"
files=("$cache"/*.bin)
[[ ${#files[@]} -ge 4 && -s ${files[0]} ]] || fail "the first run kept no programs in $cache"
first=$(counts)
[[ $first == "GL programs: 0 from the cache, ${#files[@]} compiled, 0 cached files refused" ]] ||
    fail "the first run should build every program and keep each: $first (${#files[@]} files)"

run "second run"
[[ $(counts) == "GL programs: ${#files[@]} from the cache, 0 compiled, 0 cached files refused" ]] ||
    fail "the second run should take every program from the cache: $(counts)"

# Four files spoilt four ways: a byte of the binary flipped, cut in half, another program's file
# under this one's name, and no program file at all.
size=$(stat -c %s "${files[0]}")
printf '\xff' | dd of="${files[0]}" bs=1 seek=$((size - 20)) conv=notrunc status=none
truncate -s $(($(stat -c %s "${files[1]}") / 2)) "${files[1]}"
cp "${files[3]}" "${files[2]}"
head -c 4096 /dev/urandom >"${files[3]}"
run "run with spoilt files"
[[ $(counts) == "GL programs: $((${#files[@]} - 4)) from the cache, 4 compiled, 4 cached files refused" ]] ||
    fail "the spoilt files should be refused and those programs built again: $(counts)"
for why in damaged "of the wrong length" "made from other shader sources" "not a program file"; do
    [[ $out == *"is $why; building the"* ]] || fail "no warning of a file $why: $out"
done

run "run after the spoilt files were written again"
[[ $(counts) == "GL programs: ${#files[@]} from the cache, 0 compiled, 0 cached files refused" ]] ||
    fail "the refused files should have been written again: $(counts)"

# A file every check of ours passes but whose binary is not the driver's: the driver refuses it.
FW_PROGRAM_FILE=${files[0]} "$bin" --headless --seed 1 --script "$(dirname "$0")/forge.lua" >/dev/null 2>&1 ||
    fail "could not rewrite ${files[0]}"
run "run with a binary the driver refuses"
[[ $(counts) == "GL programs: $((${#files[@]} - 1)) from the cache, 1 compiled, 1 cached files refused" ]] ||
    fail "a binary the driver refuses should be built again: $(counts)"
[[ $out == *"is refused by the driver; building the"* ]] || fail "no warning of a binary the driver refused: $out"

[[ $failures == 0 ]] && echo "program cache: all cases passed"
exit $((failures > 0))
