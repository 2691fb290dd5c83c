#!/usr/bin/env bash
# Replays: a headless run flown by the test pilot is recorded and replayed headless to the same
# score and object count, without touching the data folder; a cut-short file and another
# version's file are refused with exit code 2 and a message.
# Called as: bash replay.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

run() {
    local data="$1"
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$data" "$@" \
        >"$work/out" 2>"$work/err"
}

figures() { grep -E '^score -?[0-9]+ objects [0-9]+$' "$work/out"; }

if run "$work/data" --play 3 --bot --frames 2400 --record "$work/run.replay"; then
    recorded="$(figures)" || fail "the recording run printed no score: $(cat "$work/out")"
else
    fail "--record: exit $?: $(cat "$work/err")"
fi
[ -s "$work/run.replay" ] || fail "no replay file was written"

if run "$work/other" --replay "$work/run.replay"; then
    replayed="$(figures)" || fail "the replay printed no score: $(cat "$work/out")"
    [ "${replayed:-}" = "${recorded:-x}" ] || fail "replayed '${replayed:-}' but recorded '${recorded:-}'"
    [ ! -s "$work/err" ] || fail "the replay reported: $(cat "$work/err")"
else
    fail "--replay: exit $?: $(cat "$work/err")"
fi
[ ! -e "$work/other/run" ] || fail "a replay must play from a scratch folder, not the data folder"

size=$(stat -c %s "$work/run.replay")
head -c $((size / 2)) "$work/run.replay" >"$work/cut.replay"
run "$work/other" --replay "$work/cut.replay"
[ $? -eq 2 ] || fail "a cut-short replay must exit 2"
grep -q "not a replay of this game, or damaged" "$work/err" || fail "no message for a cut-short replay: $(cat "$work/err")"

python3 - "$work/run.replay" "$work/old.replay" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
magic = b"SORTIE-REPLAY"
length = data[len(magic) + 1]
start = len(magic) + 2
open(sys.argv[2], "wb").write(data[:start] + b"9" * length + data[start + length:])
PY
run "$work/other" --replay "$work/old.replay"
[ $? -eq 2 ] || fail "another version's replay must exit 2"
grep -q "recorded by version 9" "$work/err" || fail "no message naming the version: $(cat "$work/err")"

run "$work/data" --play 1 --frames 10 --record "$work/missing/run.replay"
[ $? -eq 2 ] || fail "--record into a missing folder must exit 2"
grep -q "cannot write" "$work/err" || fail "no message for an unwritable recording: $(cat "$work/err")"

run "$work/other" --replay "$work/run.replay" --play 1
[ $? -eq 2 ] || fail "--replay with --play must exit 2"

finish_checks
echo "replay: all checks passed"
