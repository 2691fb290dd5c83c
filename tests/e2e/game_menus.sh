#!/usr/bin/env bash
# sortie without a scene flag opens the main menu; scripted mouse clicks lead through the campaign
# screen and the level selector into a run, and in optimised builds through every menu around a
# flight of the test pilot; the engine's test scene stays behind --test-scene.
# Called as: bash game_menus.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/checks.sh"

# run NAME FRAMES [flags...]: a headless run of the player's own game, its picture in NAME.png.
run() {
    local name="$1" frames="$2"
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --log --data-dir "$work/data" \
        --frames "$frames" --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>"$work/$name.err"
}

shot() {
    python3 "$here/pngtool.py" "$work/$1.png" size=1280x720 colours=16 >/dev/null || fail "the $1 picture"
}

if run menu 300; then
    shot menu
    grep -q "Start game" "$work/menu.err" || fail "the game did not start: $(head -5 "$work/menu.err")"
    grep -q "Start level" "$work/menu.err" && fail "the main menu must not start a run"
else
    fail "sortie (main menu): exit $?: $(tail -5 "$work/menu.err")"
fi

if run campaigns 400 --clicks MainMenu/Play; then
    shot campaigns
    grep -q "Clicked MainMenu/Play" "$work/campaigns.err" || fail "the play button was not found"
else
    fail "main menu -> campaigns: exit $?: $(tail -5 "$work/campaigns.err")"
fi

if run levels 600 --clicks MainMenu/Play,CampaignSelect/Normal; then
    shot levels
    grep -q "Clicked CampaignSelect/Normal" "$work/levels.err" || fail "the campaign tile was not found"
else
    fail "campaigns -> levels: exit $?: $(tail -5 "$work/levels.err")"
fi
# Entering the level selector unlocked the first three levels in the player's own state file.
if "$cli" state dump "$work/data/state.vsk" >"$work/state.json" 2>"$work/state.err"; then
    python3 -c '
import json, sys
levels = {entry["Level"] for entry in json.load(open(sys.argv[1]))["NormalLevelStates"]}
sys.exit(0 if {1, 2, 3} <= levels else 1)' "$work/state.json" || fail "levels 1 to 3 of Normal are not unlocked in the state file"
else
    fail "the state file: $(cat "$work/state.err")"
fi

if run play 1500 --clicks MainMenu/Play,CampaignSelect/Normal,LevelButtonUnlocked/Button; then
    python3 "$here/pngtool.py" "$work/play.png" size=1280x720 colours=16 sky-top >/dev/null || fail "the run's picture"
    grep -q "Start level 1" "$work/play.err" || fail "level 1 did not start: $(tail -5 "$work/play.err")"
else
    fail "levels -> run: exit $?: $(tail -5 "$work/play.err")"
fi

# Level 1 flies to its end by itself; the end screen's menu button leads back to the level pages,
# and the state file keeps the level's stars.
if run after 16000 --clicks MainMenu/Play,CampaignSelect/Normal,LevelButtonUnlocked/Button,GameEnd/Back; then
    shot after
    grep -q "Clicked GameEnd/Back" "$work/after.err" || fail "the end screen's menu button was not reached"
    "$cli" state dump "$work/data/state.vsk" >"$work/after.json" 2>"$work/after.err2" || fail "state dump after the run"
    python3 -c '
import json, sys
stars = {entry["Level"]: entry["Stars"] for entry in json.load(open(sys.argv[1]))["NormalLevelStates"]}
sys.exit(0 if stars.get(1, 0) >= 1 else 1)' "$work/after.json" || fail "level 1 has no stars in the state file"
else
    fail "run -> end screen -> levels: exit $?: $(tail -5 "$work/after.err")"
fi

# Each screen looks different.
for a in menu campaigns levels play after; do
    for b in menu campaigns levels play after; do
        if [ "$a" \< "$b" ] && [ -s "$work/$a.png" ] && cmp -s "$work/$a.png" "$work/$b.png"; then
            fail "the $a and $b pictures are the same"
        fi
    done
done

# The whole walk through the menus, with the test pilot flying level 1: optimised builds only
# (a debug or sanitizer build takes minutes for the flights). The build type comes from the
# CMake cache of the build folder holding the binary; each screen's picture stays in that
# build folder's tests/menus/.
build="$(cd "$(dirname "$game")" && pwd)"
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build="$(dirname "$build")"; done
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" 2>/dev/null; then
    out="$build/tests/menus"
    mkdir -p "$out" && rm -f "$out"/*.png
    walk="MainMenu/Play CampaignSelect/Normal LevelButtonUnlocked/Button GameEnd/Upgrade UpgradeMenu/Back"
    walk="$walk GameEnd/Back LevelSelector/Back CampaignSelect/Back MainMenu/Settings"
    # name | clicks of the walk made | steps (300 a second): a menu stays put once reached, so
    # the screens after the flight all run long enough for it to end.
    screens=(
        "1-main-menu|0|300" "2-campaign-select|1|600" "3-level-select|2|900" "4-level-1|3|2400"
        "5-end-screen|3|30000" "6-upgrade-menu|4|30000" "7-end-screen-again|5|30000"
        "8-level-select-again|6|30000" "9-main-menu-again|8|30000" "10-settings|9|30000"
    )
    read -r -a steps <<<"$walk"
    for entry in "${screens[@]}"; do
        IFS='|' read -r name made frames <<<"$entry"
        clicks="$(IFS=,; echo "${steps[*]:0:made}")"
        data="$work/walk-$name"
        args=(--bot --clock-seed 1 --window-size 1280x720)
        [ -n "$clicks" ] && args+=(--clicks "$clicks")
        if ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --log --data-dir "$data" \
            --frames "$frames" --screenshot "$out/$name.png" "${args[@]}" >"$work/$name.out" 2>"$work/$name.err"; then
            fail "walk, $name: exit $?: $(tail -3 "$work/$name.err")"
            continue
        fi
        python3 "$here/pngtool.py" "$out/$name.png" size=1280x720 colours=16 >/dev/null || fail "the $name picture"
        if [ "$made" -gt 0 ]; then
            grep -qF "Clicked ${steps[made - 1]}" "$work/$name.err" || fail "walk, $name: ${steps[made - 1]} was not reached"
        fi
        [ "$made" -ge 3 ] && ! grep -q "Start level 1" "$work/$name.err" && fail "walk, $name: level 1 did not start"
    done
    python3 "$here/pngtool.py" "$out/4-level-1.png" size=1280x720 sky-top >/dev/null || fail "the flight's picture"
    # Every screen looks different from the one before it.
    previous=""
    for entry in "${screens[@]}"; do
        name="${entry%%|*}"
        if [ -n "$previous" ] && [ -s "$out/$name.png" ] && cmp -s "$out/$previous.png" "$out/$name.png"; then
            fail "the $previous and $name pictures are the same"
        fi
        previous="$name"
    done
    # The walk's end: level 1 is in the player's own state file with its stars.
    if "$cli" state dump "$work/walk-10-settings/state.vsk" >"$work/walk.json" 2>"$work/walk.err"; then
        python3 -c '
import json, sys
stars = {entry["Level"]: entry["Stars"] for entry in json.load(open(sys.argv[1]))["NormalLevelStates"]}
sys.exit(0 if stars.get(1, 0) >= 1 else 1)' "$work/walk.json" || fail "after the walk level 1 has no stars"
    else
        fail "the state file after the walk: $(cat "$work/walk.err")"
    fi
else
    echo "game_menus: the walk through every menu runs in optimised builds only; skipped"
fi

if run test 60 --test-scene; then
    shot test
    grep -q "Start game" "$work/test.err" && fail "--test-scene must not start the game"
else
    fail "--test-scene: exit $?: $(tail -5 "$work/test.err")"
fi
run bad 10 --test-scene --play 1
[ $? -eq 2 ] || fail "--test-scene with --play must exit 2"
run bad 10 --demo --bot
[ $? -eq 2 ] || fail "--demo with --bot must exit 2"

finish_checks
echo "game_menus: all checks passed"
