#!/usr/bin/env bash
# A new desktop player's first run, headless through the real program with scripted clicks and
# keys: Escape on the main menu asks before quitting and Escape says no; Play, Normal, level 1;
# the keyboard steers at once (the heading changes), B drops a bomb, Space fires, P pauses;
# Leave level reaches the end screen, the menus lead back to the main menu, Quit asks and the
# question's Quit ends the game with exit status 0. Recorded, the run replays to the same end,
# keys and all. Under an on-screen method the first arrow key hands the aircraft to the keyboard.
# Called as: bash game_first_run.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

run() {
    local data="$1"
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --log --data-dir "$data" "$@" \
        >"$work/out" 2>"$work/err"
}

# The lines of the log, in order, must include these in this order.
in_order() {
    python3 - "$work/err" "$@" <<'PY'
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
at = 0
for want in sys.argv[2:]:
    while at < len(lines) and lines[at] != want:
        at += 1
    if at == len(lines):
        print("missing, or out of order: " + want)
        sys.exit(1)
    at += 1
PY
}

clicks="MainMenu/Play,CampaignSelect/Normal,LevelButtonUnlocked/Button,GameEnd/Back,LevelSelector/Back"
clicks="$clicks,CampaignSelect/Back,MainMenu/Quit,QuitDialog/Ok"
# Escape twice on the main menu before the first click; in flight (level 1 starts near step 470)
# a pause to see where the flight stands, then the up arrow held, B and Space, a second pause,
# and the pause menu's third button (Leave level) by the arrows and Enter. The Escape at 11000
# would ask once more if the game were still running.
keys="40:Escape,100:Escape,900:P,1100:P,1200:Up:down,1350:Up:up,1400:B,1420:Space,1500:P"
keys="$keys,1600:Down,1650:Down,1700:Down,1750:Enter,11000:Escape"

if run "$work/data" --frames 12000 --clicks "$clicks" --keys "$keys" --record "$work/first.replay"; then
    why="$(in_order "Asking before quitting" "Not quitting" "Clicked MainMenu/Play" "Start level 1" \
        "Leave level" "Clicked GameEnd/Back" "Clicked LevelSelector/Back" "Clicked CampaignSelect/Back" \
        "Clicked MainMenu/Quit" "Asking before quitting" "Clicked QuitDialog/Ok" "Exit game")" || fail "the first run: $why"
    [ "$(grep -c '^Asking before quitting$' "$work/err")" = 2 ] || fail "the game did not end at its Quit"
    grep -q '^Control method' "$work/err" && fail "a new desktop game must steer with the keyboard from the start"
    mapfile -t paused < <(grep '^Paused at heading' "$work/err")
    if [ "${#paused[@]}" != 2 ]; then
        fail "want two pauses in flight, got: ${paused[*]:-none}"
    else
        python3 - "${paused[0]}" "${paused[1]}" <<'PY' || fail "the flight did not answer its keys"
import re, sys
def parse(line):
    m = re.match(r"Paused at heading (-?\d+): (\d+) of (\d+) bombs ready, (\d+) of (\d+) rounds$", line)
    if not m:
        print("unreadable pause line: " + line)
        sys.exit(1)
    return [int(g) for g in m.groups()]
before, after = parse(sys.argv[1]), parse(sys.argv[2])
problems = []
if abs(after[0] - before[0]) < 45:
    problems.append("the up arrow did not turn the aircraft (heading %d, then %d)" % (before[0], after[0]))
if after[0] <= 0:
    problems.append("the aircraft did not turn upward (heading %d)" % after[0])
if after[1] >= before[1]:
    problems.append("B dropped no bomb (%d, then %d ready)" % (before[1], after[1]))
if after[3] >= before[3]:
    problems.append("Space fired nothing (%d, then %d rounds)" % (before[3], after[3]))
if problems:
    print("; ".join(problems))
    sys.exit(1)
PY
    fi
    if "$cli" state dump "$work/data/state.vsk" >"$work/state.json" 2>"$work/state.err"; then
        python3 -c '
import json, sys
state = json.load(open(sys.argv[1]))
sys.exit(0 if state["ControlMethod"] == "Keyboard" and state["PlayerStats"]["Deaths"] == 1 else 1)' "$work/state.json" ||
            fail "the state file should keep the keyboard and the left level as a death: $(head -c 300 "$work/state.json")"
    else
        fail "the state file: $(cat "$work/state.err")"
    fi
else
    fail "the first run: exit $?: $(tail -5 "$work/err")"
fi

# The recording holds the keys as they came: played back, the run goes the same way.
if [ -s "$work/first.replay" ]; then
    if run "$work/other" --replay "$work/first.replay"; then
        replayed=$(grep -c '^Paused at heading' "$work/err")
        [ "$replayed" = 2 ] || fail "the replay paused $replayed times, not twice"
        grep -q "^Leave level$" "$work/err" || fail "the replay did not leave the level"
        grep -q "^Exit game$" "$work/err" || fail "the replay did not quit"
        grep -qi "did not come as recorded\|went another way" "$work/err" && fail "the replay diverged: $(grep -i 'recorded' "$work/err")"
    else
        fail "--replay: exit $?: $(tail -5 "$work/err")"
    fi
else
    fail "the first run left no recording"
fi

# Under an on-screen method the first arrow key switches to the keyboard for good.
if run "$work/touch" --play 1 --control TapToFly --frames 900 --keys 600:Up:down,700:Up:up; then
    grep -q '^Control method Keyboard$' "$work/err" || fail "an arrow key under TapToFly did not switch to the keyboard"
    "$cli" state dump "$work/touch/run/state.vsk" >"$work/touch.json" 2>&1
    grep -q '"ControlMethod": "Keyboard"' "$work/touch.json" ||
        fail "the switch to the keyboard was not stored: $(grep -i 'control\|save' "$work/err" | tail -8 | tr '\n' '|') $(head -c 300 "$work/touch.json")"
else
    fail "--play 1 --control TapToFly: exit $?: $(tail -5 "$work/err")"
fi

finish_checks
echo "game_first_run: all checks passed"
