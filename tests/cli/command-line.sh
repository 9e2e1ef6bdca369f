#!/usr/bin/env bash
# The command line as a player types it: each case is the arguments, the exit code wanted and
# a piece of text the output must hold. A failing case must say so in exactly one line.
#   command-line.sh FREEWHEEL VERSION [XVFB_RUN]   (with XVFB_RUN, whose package brings Xvfb: the
#   cases that need a window)
set -u
bin=$1
version=$2
xvfb=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# The window cases share one X server of their own: xvfb-run per case can trip over its own
# clean-up on a busy machine and say so with an exit code of its own.
if [[ -n $xvfb ]]; then
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
    xserver=$!
    trap 'kill "$xserver" 2>/dev/null; rm -rf "$tmp"' EXIT
    for _ in $(seq 200); do [[ -s $tmp/display ]] && break; sleep 0.05; done
    [[ -s $tmp/display ]] || { echo "FAIL: the X server for the window cases did not start"; exit 1; }
    display=:$(head -n 1 "$tmp/display")
fi

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check CODE TEXT ARGS...: runs the game with ARGS (and a data folder of its own); a run that
# does not end by itself is stopped, and fails.
check() {
    local want=$1 text=$2
    shift 2
    local out code
    if [[ -n $xvfb ]]; then
        out=$(DISPLAY=$display timeout 120 "$bin" --data-dir "$tmp/data" "$@" 2>&1)
    else
        # No display at all: whatever must fail before the window does so without one.
        out=$(timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --data-dir "$tmp/data" "$@" 2>&1)
    fi
    code=$?
    [[ $code == "$want" ]] || fail "$* exited $code, not $want: $out"
    [[ $out == *"$text"* ]] || fail "$* did not say '$text': $out"
    if [[ $want != 0 ]]; then
        local errors lines
        errors=$(grep -c '\[error\]' <<<"$out")
        lines=$(grep -c '' <<<"$out")
        [[ $errors == 1 ]] || fail "$* gave $errors error lines, not one: $out"
        # Refused before anything ran: that line is all there is.
        [[ -n $xvfb || $lines == 1 ]] || fail "$* said $lines lines, not one: $out"
    fi
    # Nothing of the sound library's own chatter.
    [[ $out != *"ALSA lib"* ]] || fail "$* let the sound library's errors through: $out"
    last=$out
}

if [[ -z $xvfb ]]; then
    check 0 "freewheel $version" --version
    check 0 "Freewheel: BMX riding and racing" --help
    [[ $last == *"--version"* && $last == *"Sandbox"* && $last == *"menu"* ]] || fail "--help lacks options or scenes: $last"

    frames='--frames: '
    check 2 "$frames\"0\" is not a whole number from 1 to 2147483647" --frames 0
    check 2 "$frames\"-3\" is not a whole number" --frames -3
    check 2 "$frames\"1.5\" is not a whole number" --frames 1.5
    check 2 "$frames\"99999999999\" is not a whole number" --frames 99999999999
    check 2 '--seed: "-1" is not a whole number from 0 to 18446744073709551615' --seed -1
    check 2 '--seed: "18446744073709551616" is not a whole number' --seed 18446744073709551616
    check 2 '--seed: "12abc" is not a whole number' --seed 12abc
    check 2 'not expected: --bogus' --bogus

    # The largest seed is a seed; the frame count is the frames run, the loading one included.
    check 0 'ran 3 frames in scene "menu"' --headless --seed 18446744073709551615 --frames 3
    check 0 'ran 5 frames in scene "Sandbox"' --headless --scene Sandbox --frames 5
    check 0 'ran 1 frames in scene "Sandbox"' --headless --scene Sandbox --frames 1

    # Refused before the window would open (there is no display here to open one on).
    check 2 '--scene: there is no scene called "Nope"; the scenes are ' --scene Nope
    [[ $last == *"GamePlay, LevelPreview, Sandbox, menu"* ]] || fail "--scene's error does not list the scenes: $last"
    check 2 "--screenshot: there is no folder \"$tmp/missing\"" --screenshot "$tmp/missing/shot.png" --frames 2
    [[ ! -e $tmp/missing ]] || fail "--screenshot made the missing folder"
    check 2 '--screenshot needs the game window' --headless --screenshot "$tmp/shot.png"

    # The ride chosen on the command line, stored as the menus store it: refused when out of range,
    # kept for the next start in the same data folder.
    check 2 '--mode: "2" is not a mode: 0 is free ride, 1 the levels' --mode 2
    check 2 '--mode: "one" is not a mode' --mode one
    check 2 '--level: "-1" is not a level: ' --level -1
    check 2 '--level: "20" is not a level: ' --mode 1 --level 20
    check 2 '--level: "0.5" is not a level: ' --level 0.5
    check 0 'ran 5 frames in scene "GamePlay"' --headless --scene GamePlay --mode 1 --level 0 --frames 5
    check 0 '0 failed' --headless --script "$(dirname "$0")/ride_choice.lua"
    # A listed level whose file does not load: the ride goes back to the menu, saying why.
    FREEWHEEL_DATA="$(dirname "$0")/../scenarios/worlds" check 0 'Level 2 cannot be ridden: ' \
        --headless --scene GamePlay --mode 1 --level 1 --frames 5
    [[ $last == *'ran 5 frames in scene "menu"'* ]] || fail "a level that cannot load did not go back to the menu: $last"
else
    check 0 'ran 5 frames in scene "Sandbox"' --scene Sandbox --frames 5
    sound=$(grep -ci 'sound' <<<"$last")
    [[ $sound -le 1 ]] || fail "more than one line about the sound device: $last"
    check 1 "cannot write the screenshot /dev/full: No space left on device" --frames 2 --screenshot /dev/full
    [[ $last != *"screenshot /dev/full ("* ]] || fail "a failed screenshot was also reported written: $last"
    # The menu's first frame goes out before any GL program is built; its 3D comes in after.
    check 0 'ran 1 frames in scene "menu"' --frames 1
    [[ $last != *"GL programs:"* ]] || fail "the first frame waited for GL programs: $last"
    check 0 'GL programs: ' --frames 3
    check 0 "screenshot $tmp/shot.png (1280x720)" --scene Sandbox --frames 2 --screenshot "$tmp/shot.png"
    [[ $(head -c 8 "$tmp/shot.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$tmp/shot.png is not a PNG"
fi

if ((failures)); then
    echo "$failures command-line case(s) failed"
    exit 1
fi
echo "every command-line case passed"
