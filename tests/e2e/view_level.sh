#!/usr/bin/env bash
# sortie --view-level: a headless run shows the level's terrain under the sky; unknown campaign
# or mode names are refused with exit code 2.
# Called as: bash view_level.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" "$@" \
        >"$work/out" 2>"$work/err"
}

if run --frames 10 --view-level 7 --screenshot "$work/view.png"; then
    python3 "$(dirname "$0")/pngtool.py" "$work/view.png" sky-top ground-bottom || fail "the viewer's frame"
else
    fail "--view-level 7: exit $?: $(cat "$work/err")"
fi

run --frames 2 --view-level 3 --campaign DesertStrike --mode Endless --clock-seed 9 || fail "desert endless viewer: $(cat "$work/err")"

run --view-level 7 --campaign Moon
[ $? -eq 2 ] || fail "an unknown campaign must exit 2"
grep -q "campaign" "$work/err" || fail "the unknown campaign is not named: $(cat "$work/err")"
run --view-level 7 --mode Forever
[ $? -eq 2 ] || fail "an unknown mode must exit 2"
run --view-level 0
[ $? -eq 2 ] || fail "level 0 must exit 2"

finish_checks
echo "view_level: all checks passed"
