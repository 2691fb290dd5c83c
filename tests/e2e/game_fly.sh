#!/usr/bin/env bash
# sortie --fly: a headless flight shows the aircraft over the level; unknown aircraft and control
# names are refused with exit code 2 and the list of valid names.
# Called as: bash game_fly.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" "$@" \
        >"$work/out" 2>"$work/err"
}

if run --frames 600 --fly 2 --aircraft B52 --control Keyboard --screenshot "$work/fly.png"; then
    python3 "$(dirname "$0")/pngtool.py" "$work/fly.png" size=1280x720 colours=16 sky-top ||
        fail "the flight's frame"
else
    fail "--fly 2: exit $?: $(cat "$work/err")"
fi
[ -d "$work/data/flight" ] || fail "the flight keeps its files apart from the player's progress"
[ ! -e "$work/data/state.vsk" ] || fail "a flight must not write the player's state file"

run --fly 2 --aircraft Glider
[ $? -eq 2 ] || fail "an unknown aircraft must exit 2"
grep -q "F35, F16, B52" "$work/err" || fail "the valid aircraft are not listed: $(cat "$work/err")"
run --fly 2 --control Telepathy
[ $? -eq 2 ] || fail "an unknown control method must exit 2"
grep -q "Keyboard, TapToFly" "$work/err" || fail "the valid control methods are not listed: $(cat "$work/err")"
run --aircraft F16
[ $? -eq 2 ] || fail "--aircraft without --fly must exit 2"
run --fly 2 --gallery
[ $? -eq 2 ] || fail "two scenes at once must exit 2"

finish_checks
echo "game_fly: all checks passed"
