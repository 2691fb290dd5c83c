#!/usr/bin/env bash
# sortie --demo: demo aircraft fly over a landscape headless, two at a time; --demo with another
# scene is refused with exit code 2.
# Called as: bash game_demo.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" "$@" \
        >"$work/out" 2>"$work/err"
}

if run --demo --log --frames 1800 --screenshot "$work/demo.png"; then
    python3 "$(dirname "$0")/pngtool.py" "$work/demo.png" size=1280x720 colours=16 sky-top ||
        fail "the demo's frame"
    entered=$(grep -c "^Demo aircraft enters from the \(left\|right\)$" "$work/err")
    # The flight keeps two in the air; none is shot down without a click.
    [ "$entered" -eq 2 ] || fail "expected two demo aircraft, the log has $entered: $(cat "$work/err")"
else
    fail "--demo: exit $?: $(cat "$work/err")"
fi

run --demo --frames 10
grep -q "Demo aircraft" "$work/err" && fail "the game's log is silent without --log"

run --demo --play 1
[ $? -eq 2 ] || fail "--demo with --play must exit 2"

finish_checks
echo "game_demo: all checks passed"
