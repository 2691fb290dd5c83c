#!/usr/bin/env bash
# Killing the game while it saves loses no progress. The game kills itself with SIGKILL at many
# points of its writes (SORTIE_WRITE_FAULT=kill:N stops it at the N-th byte or step), and it is
# also killed from outside at several moments of a run; after each kill the state file still
# reads, holds at least the progress saved before, and the next start uses it.
# Called as: bash files_interrupted_save.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

play() {
    local data="$1"
    shift
    "$game" --headless --data-dir "$data" --clock-seed 7 --play 1 --bot --mute "$@"
}

# progress FILE: "progress stars score" of a state file; fails when the file does not read.
progress() {
    "$cli" state dump "$1" 2>"$work/dump.err" | python3 -c '
import json, sys
d = json.load(sys.stdin)
stars = d["NumStars"] + sum(l["Stars"] for key in ("EasyLevelStates", "NormalLevelStates", "DesertStrikeStates") for l in d[key])
print(d["Progress"], stars, d["HighScoreMedium"])'
}

# at_least NAME NOW BEFORE: every figure of NOW is at least the one of BEFORE.
at_least() {
    python3 -c '
import sys
now, before = sys.argv[1].split(), sys.argv[2].split()
sys.exit(0 if len(now) == 3 and all(int(a) >= int(b) for a, b in zip(now, before)) else 1)' "$2" "$3" ||
        fail "$1: progress went from '$3' to '$2'"
}

# check_after_kill NAME DATA BEFORE: the state reads, kept BEFORE, and the next start uses it.
check_after_kill() {
    local name="$1" data="$2" before="$3"
    local state="$data/run/state.vsk"
    if [ ! -f "$state" ]; then
        fail "$name: no state file after the kill"
        return
    fi
    local now
    if ! now="$(progress "$state")"; then
        fail "$name: the state file does not read: $(cat "$work/dump.err")"
        return
    fi
    at_least "$name" "$now" "$before"
    play "$data" --frames 300 --log >/dev/null 2>"$work/restart.err"
    local rc=$?
    [ "$rc" = 0 ] || fail "$name: the next start exited $rc: $(tail -5 "$work/restart.err")"
    if grep -q "not used" "$work/restart.err"; then
        fail "$name: the next start found a damaged file: $(grep "not used" "$work/restart.err")"
    fi
    local restarted
    restarted="$(progress "$state")" && at_least "$name (next start)" "$restarted" "$before"
}

# A first run leaves some progress to protect.
base="$work/base"
mkdir -p "$base"
play "$base" --frames 20000 >/dev/null 2>"$work/base.err" || fail "first run: exit $?: $(tail -5 "$work/base.err")"
baseline="$(progress "$base/run/state.vsk")" || { fail "first run left no readable state"; exit 1; }
[ "$(echo "$baseline" | cut -d' ' -f2)" -gt 0 ] || fail "the first run saved no stars: '$baseline'"

# Killed at many points of the next run's writes: inside each file, between the files, before
# and after each rename. A budget past every write lets the run finish.
killed=0
finished=0
# A state save is about 665 steps: its bytes, then the flush, the backup's link and the renames.
for budget in 0 1 2 300 656 657 659 661 663 1000 1325 1990 20000; do
    data="$work/kill-$budget"
    cp -a "$base" "$data"
    SORTIE_WRITE_FAULT="kill:$budget" play "$data" --frames 20000 >/dev/null 2>"$work/run.err"
    rc=$?
    if [ "$rc" = 137 ]; then
        killed=$((killed + 1))
        check_after_kill "killed at step $budget" "$data" "$baseline"
    elif [ "$rc" = 0 ]; then
        finished=1
        check_after_kill "run with room for $budget steps" "$data" "$baseline"
        break
    else
        fail "budget $budget: exit $rc: $(tail -5 "$work/run.err")"
    fi
    rm -rf "$data"
done
[ "$killed" -ge 5 ] || fail "only $killed runs were cut by the kill seam"
[ "$finished" = 1 ] || fail "no budget was large enough for a whole run"

# Killed from outside at moments spread over a run, each run going on from the last one's files.
data="$work/outside"
cp -a "$base" "$data"
before="$baseline"
for delay in 0.5 1.5 3 4.5; do
    play "$data" --frames 100000 >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    check_after_kill "killed after ${delay} s" "$data" "$before"
    before="$(progress "$data/run/state.vsk")" || before="$baseline"
done

if [ "$failures" -gt 0 ]; then
    echo "files_interrupted_save: $failures failure(s)" >&2
    exit 1
fi
echo "files_interrupted_save: ok ($killed runs killed inside their writes)"
