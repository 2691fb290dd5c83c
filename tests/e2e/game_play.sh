#!/usr/bin/env bash
# sortie --play: a headless run shows the level with its interface; an unknown campaign or mode
# is refused with exit code 2 and the list of valid names.
# Called as: bash game_play.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" "$@" \
        >"$work/out" 2>"$work/err"
}

if run --play 1 --frames 900 --screenshot "$work/play.png"; then
    python3 "$(dirname "$0")/pngtool.py" "$work/play.png" size=1280x720 colours=16 sky-top ||
        fail "the run's frame"
else
    fail "--play 1: exit $?: $(cat "$work/err")"
fi
[ -d "$work/data/run" ] || fail "the run keeps its files apart from the player's progress"
[ ! -e "$work/data/state.vsk" ] || fail "a run must not write the player's state file"

run --play 1 --campaign Nowhere
[ $? -eq 2 ] || fail "an unknown campaign must exit 2"
grep -q "Easy, Normal" "$work/err" || fail "the valid campaigns are not listed: $(cat "$work/err")"
run --play 1 --mode Forever
[ $? -eq 2 ] || fail "an unknown mode must exit 2"
grep -q "Levels, Endless" "$work/err" || fail "the valid modes are not listed: $(cat "$work/err")"
run --play 1 --fly 1
[ $? -eq 2 ] || fail "two scenes at once must exit 2"

finish_checks
echo "game_play: all checks passed"
