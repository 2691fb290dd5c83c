#!/usr/bin/env bash
# The end screen's "save replay": a menus run flown by the test pilot clicks it after level 1;
# the replay lands under the data folder's replays/ with a dated name, and replayed headless it
# ends with the score and object count the same run shows when it is stopped at that step.
# Called as: bash game_replay_save.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

run() {
    local data="$1"
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --clock-seed 3 --data-dir "$data" "$@" \
        >"$work/out" 2>"$work/err"
}

figures() { grep -E '^score -?[0-9]+ objects [0-9]+$' "$work/out"; }

clicks="MainMenu/Play,CampaignSelect/Normal,LevelButtonUnlocked/Button,GameEnd/SaveReplay"
run "$work/data" --bot --frames 16000 --clicks "$clicks" --log || fail "the saving run: exit $?: $(tail -3 "$work/err")"
grep -q "Clicked GameEnd/SaveReplay" "$work/err" || fail "the run never clicked save replay: $(tail -3 "$work/err")"
saved="$(ls "$work/data/replays/"replay-????-??-??-??????.replay 2>/dev/null | head -1)"
[ -n "$saved" ] || fail "no dated replay in the data folder's replays/: $(ls -R "$work/data" | head -20)"

if [ -n "$saved" ]; then
    # The step count sits in the body after the start files; the format is read just that far.
    steps="$(python3 - "$saved" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
pos = len(b"SORTIE-REPLAY") + 1
def varint():
    global pos
    value, shift = 0, 0
    while True:
        b = data[pos]; pos += 1
        value |= (b & 0x7f) << shift; shift += 7
        if not b & 0x80:
            return value
def skip_bytes():
    global pos
    n = varint(); pos += n
skip_bytes()                       # version
varint()                           # body length
for _ in range(2):                 # meta, start files
    for _ in range(varint()):
        skip_bytes(); skip_bytes()
if data[pos]:
    pos += 1; varint()
else:
    pos += 1
print(varint())
PY
)" || fail "the saved replay cannot be read"
    # The same run stopped at that step, recorded, says what the replay must end with.
    if run "$work/again" --bot --frames "$steps" --clicks "$clicks" --record "$work/again.replay"; then
        expected="$(figures)" || fail "the stopped run printed no score: $(cat "$work/out")"
    else
        fail "the stopped run: exit $?: $(tail -3 "$work/err")"
    fi
    if run "$work/other" --replay "$saved"; then
        replayed="$(figures)" || fail "the replay printed no score: $(cat "$work/out")"
        [ "${replayed:-}" = "${expected:-x}" ] || fail "replayed '${replayed:-}' but the run showed '${expected:-}'"
        [ ! -s "$work/err" ] || fail "the replay reported: $(cat "$work/err")"
    else
        fail "--replay of the saved file: exit $?: $(cat "$work/err")"
    fi
fi

# A data folder whose replays/ cannot be made: the run goes on, nothing is written.
mkdir -p "$work/blocked"
touch "$work/blocked/replays"
run "$work/blocked" --bot --frames 16000 --clicks "$clicks" --log || fail "the blocked run: exit $?: $(tail -3 "$work/err")"
grep -q "Clicked GameEnd/SaveReplay" "$work/err" || fail "the blocked run never clicked save replay"
[ -f "$work/blocked/replays" ] || fail "the file in the way was touched"

finish_checks
echo "game_replay_save: all checks passed"
