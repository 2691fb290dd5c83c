#!/usr/bin/env bash
# Killing the game while it saves loses no progress. The game kills itself with SIGKILL at many
# points of its writes (SORTIE_WRITE_FAULT=kill:N stops it at the N-th byte or step), and it is
# also killed from outside at several moments of a run; after each kill the state file still
# reads, holds at least the progress saved before, matches the checksums kept beside it (so does
# the backup), and the next start uses it: the dead game's lock on the data folder went with it.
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

# matches_sums NAME FILE SUMS: FILE's SHA-256 is one of those the checksum file lists.
matches_sums() {
    python3 - "$2" "$3" <<'PY' || fail "$1: $(basename "$2") matches no checksum in $(basename "$3")"
import hashlib, sys
digest = hashlib.sha256(open(sys.argv[1], "rb").read()).hexdigest()
lines = open(sys.argv[2]).read().split("\n")
assert lines[0] == "sortie-state-sums 1", lines
sys.exit(0 if "sha256 " + digest in lines[1:] else 1)
PY
}

# check_after_kill NAME DATA BEFORE: the state reads, kept BEFORE, and the next start uses it.
check_after_kill() {
    local name="$1" data="$2" before="$3"
    local state="$data/run/state.vsk"
    if [ ! -f "$state" ]; then
        fail "$name: no state file after the kill"
        return
    fi
    if [ -f "$state.sum" ]; then
        matches_sums "$name" "$state" "$state.sum"
        [ ! -f "$state.bak" ] || matches_sums "$name" "$state.bak" "$state.sum"
    else
        fail "$name: no checksums beside the state file"
    fi
    [ -f "$data/sortie.lock" ] || fail "$name: the data folder has no lock file"
    local now
    if ! now="$(progress "$state")"; then
        fail "$name: the state file does not read: $(cat "$work/dump.err")"
        return
    fi
    at_least "$name" "$now" "$before"
    play "$data" --frames 300 --log >/dev/null 2>"$work/restart.err"
    local rc=$?
    [ "$rc" = 0 ] || fail "$name: the next start exited $rc: $(tail -5 "$work/restart.err")"
    if grep -q "another game" "$work/restart.err"; then
        fail "$name: the dead game still held the data folder"
    fi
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
# A state save is its temporary file (a step to make it, one per byte, one to flush it), the
# backup's link (a step, its rename, the folder's flush), the checksums written the same way and
# renamed, then the state file's rename and flush: the first save's steps follow from the sizes.
state_bytes="$(stat -c %s "$base/run/state.vsk")"
sums_bytes="$(stat -c %s "$base/run/state.vsk.sum")"
written=$((state_bytes + 2))
linked=$((written + 3))
summed=$((linked + sums_bytes + 4))
saved=$((summed + 2))
budgets=(0 1 2 300 "$((written - 1))" "$written" "$((written + 1))" "$((written + 2))" "$linked"
    "$((linked + 1))" "$((linked + 80))" "$((summed - 2))" "$((summed - 1))" "$summed" "$((summed + 1))"
    "$saved" "$((saved + 300))" "$((2 * saved - 3))" "$((2 * saved + 1))" "$((3 * saved))" 20000)
for budget in "${budgets[@]}"; do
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
# Each kill comes that long after the game holds its data folder (its lock file names it).
data="$work/outside"
cp -a "$base" "$data"
before="$baseline"
for delay in 0 0.5 1.5 3 4.5; do
    (exec "$game" --headless --data-dir "$data" --clock-seed 7 --play 1 --bot --mute --frames 100000) \
        >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        [ "$(cat "$data/sortie.lock" 2>/dev/null)" = "$pid" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$(cat "$data/sortie.lock" 2>/dev/null)" = "$pid" ] || fail "the game never took its data folder's lock"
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
