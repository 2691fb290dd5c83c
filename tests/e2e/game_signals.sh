#!/usr/bin/env bash
# SIGTERM and SIGINT end every run as a quit does: headless or in a window, the run stops at its
# next step, saves what a quit saves (the recording of --record among it) and exits 128 + the
# signal's number. A file-size limit makes writes fail with their error, not kill the game: the
# save says so and the run plays on; a screenshot that cannot be written whole is exit 1 and no
# empty picture.
# Each signal is sent once the game has said "running" (with --log), never after a fixed wait.
# Called as: bash game_signals.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY

# start NAME ARGS...: the game in the background, stderr in $work/NAME.err; its pid in $pid.
start() {
    local name="$1"
    shift
    "$game" --log "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
}

# ready NAME: waits (up to a minute) for the game to say it runs; false when it ended first.
ready() {
    local name="$1"
    for _ in $(seq 1 1200); do
        grep -q "^sortie: running$" "$work/$name.err" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# ends NAME: waits (up to 30 s) for the game to end; its status in $rc (124 when it did not end).
ends() {
    rc=124
    for _ in $(seq 1 600); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            rc=$?
            return
        fi
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# signalled NAME SIGNAL WANT ARGS...: the run is signalled once it runs and ends with WANT.
signalled() {
    local name="$1" signal="$2" want="$3"
    shift 3
    start "$name" "$@"
    if ! ready "$name"; then
        fail "$name: never said it runs: $(tail -3 "$work/$name.err")"
        kill -KILL "$pid" 2>/dev/null
        return
    fi
    local sent
    sent=$(date +%s%N)
    kill "-$signal" "$pid"
    ends "$name"
    echo "$name: ended $(( ($(date +%s%N) - sent) / 1000000 )) ms after SIG$signal"
    [ "$rc" = "$want" ] || fail "$name: exit $rc after SIG$signal, want $want: $(tail -3 "$work/$name.err")"
    grep -q "ended by SIG$signal" "$work/$name.err" || fail "$name: no word of the signal: $(tail -3 "$work/$name.err")"
    if grep -qE "terminate called|Aborted|runtime error|Sanitizer" "$work/$name.err"; then
        fail "$name: did not end cleanly: $(grep -E "terminate|Aborted|runtime error|Sanitizer" "$work/$name.err" | head -3)"
    fi
}

forever=9223372036854775807

# A headless run that would go on for ever, in the menus and in a flight.
signalled menus TERM 143 --headless --data-dir "$work/data" --frames "$forever"
signalled flight INT 130 --headless --data-dir "$work/data" --play 1 --bot --frames "$forever"

# In a window (SDL's offscreen driver, asked for, and the software renderer, whose pixels need no
# graphics driver): the same.
export SDL_VIDEODRIVER=offscreen
signalled window TERM 143 --data-dir "$work/data" --frames "$forever" --renderer software
unset SDL_VIDEODRIVER

# A recorded run stopped by a signal keeps its recording, and it replays.
signalled recorded INT 130 --headless --data-dir "$work/rec" --play 1 --bot --frames "$forever" \
    --record "$work/stopped.replay"
if [ -s "$work/stopped.replay" ]; then
    "$game" --headless --data-dir "$work/other" --replay "$work/stopped.replay" >"$work/replay.out" 2>"$work/replay.err" ||
        fail "the stopped run's recording does not replay: $(tail -3 "$work/replay.err")"
    grep -qE '^score -?[0-9]+ objects [0-9]+$' "$work/replay.out" || fail "the replay printed no score"
else
    fail "a run stopped by SIGINT saved no recording"
fi

# A file-size limit of zero: every save fails with "File too large" and says so; the game is
# not killed by SIGXFSZ (nothing here ignores it for the game).
(
    ulimit -f 0
    exec "$game" --headless --data-dir "$work/data" --clock-seed 7 --play 1 --bot --mute --frames 12000 --log
) 2>&1 >/dev/null | cat >"$work/limit.err"
rc="${PIPESTATUS[0]}"
[ "$rc" = 0 ] || fail "under a file-size limit: exit $rc, want 0: $(tail -3 "$work/limit.err")"
grep -q "Could not save the state: .*File too large" "$work/limit.err" ||
    fail "under a file-size limit: no failed save reported: $(grep -i save "$work/limit.err" | head -3)"

# A screenshot that cannot be written whole fails, and leaves no empty picture behind.
(
    ulimit -f 0
    exec "$game" --headless --data-dir "$work/data" --frames 5 --screenshot "$work/shot.png"
) 2>&1 >/dev/null | cat >"$work/shot.err"
rc="${PIPESTATUS[0]}"
[ "$rc" = 1 ] || fail "a screenshot onto a full disk: exit $rc, want 1"
grep -q "screenshot failed: .*File too large" "$work/shot.err" || fail "a screenshot onto a full disk: $(cat "$work/shot.err")"
[ ! -e "$work/shot.png" ] || fail "a screenshot onto a full disk left $(stat -c %s "$work/shot.png") bytes behind"

finish_checks
echo "game signals: all checks passed"
