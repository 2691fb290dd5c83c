#!/usr/bin/env bash
# One game per data folder: while a game runs on a folder, a second one (or eight at once) says
# so and exits 1 without touching its files, `sortie-cli state new --force` refuses to replace
# them, and the first game's progress comes out exactly as it does alone. Eight games started
# together leave one running. Every wait is for a sign (the lock file names the holder), with
# generous limits; no step relies on a fixed delay.
# Called as: bash files_two_games.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

flags=(--headless --clock-seed 7 --play 1 --bot --mute)
pids=()
# Nothing started here outlives the script, stopped or not.
trap 'for p in "${pids[@]}"; do kill -CONT "$p" 2>/dev/null; kill -KILL "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

# start DATA FRAMES OUT: the game in the background on DATA; its pid in $started.
start() {
    (exec "$game" "${flags[@]}" --data-dir "$1" --frames "$2") >"$3.out" 2>"$3.err" &
    started=$!
    pids+=("$started")
}

# holds DATA PID: whether the lock file of DATA names PID.
holds() { [ "$(cat "$1/sortie.lock" 2>/dev/null)" = "$2" ]; }

# wait_for_lock DATA PID: until PID holds DATA's lock (or is gone); true when it holds it.
wait_for_lock() {
    for _ in $(seq 1200); do
        holds "$1" "$2" && return 0
        kill -0 "$2" 2>/dev/null || break
        sleep 0.05
    done
    holds "$1" "$2"
}

# files DATA: a checksum of every file under DATA but the lock file.
files() { (cd "$1" && find . -type f ! -name sortie.lock -print0 | sort -z | xargs -0 sha256sum); }

# A first run leaves progress to protect; a second one from there, alone, is the reference.
base="$work/base"
"$game" "${flags[@]}" --data-dir "$base" --frames 20000 >/dev/null 2>"$work/base.err" ||
    { fail "first run: exit $?: $(tail -5 "$work/base.err")"; finish_checks; }
alone="$work/alone"
cp -a "$base" "$alone"
"$game" "${flags[@]}" --data-dir "$alone" --frames 60000 >/dev/null 2>"$work/alone.err" ||
    fail "the run alone: exit $?: $(tail -5 "$work/alone.err")"
cmp -s "$base/run/state.vsk" "$alone/run/state.vsk" && fail "the reference run saved no progress"

# The first game takes the folder and is held still, so every file stays as it left it.
data="$work/data"
cp -a "$base" "$data"
start "$data" 60000 "$work/first"
first=$started
wait_for_lock "$data" "$first" || { fail "the first game never took its data folder"; finish_checks; }
kill -STOP "$first"
files "$data" >"$work/files.before"

# A second game on the same folder.
"$game" "${flags[@]}" --data-dir "$data" --frames 20000 >"$work/second.out" 2>"$work/second.err"
rc=$?
[ "$rc" = 1 ] || fail "second game: exit $rc, want 1"
grep -q "another game is running on the data folder $data (process $first)" "$work/second.err" ||
    fail "second game: no message naming the folder and the first game: $(cat "$work/second.err")"
[ "$(wc -l <"$work/second.err")" = 1 ] || fail "second game: want one line on stderr: $(cat "$work/second.err")"

# Eight more at once.
refused=()
for i in 1 2 3 4 5 6 7 8; do
    start "$data" 20000 "$work/many-$i"
    refused+=("$started")
done
for pid in "${refused[@]}"; do
    wait "$pid"
    rc=$?
    [ "$rc" = 1 ] || fail "one of eight games started together beside the first: exit $rc, want 1"
done

# The command-line tool will not replace the running game's files either.
for target in "$data/run/state.vsk" "$data/state.vsk"; do
    "$cli" state new "$target" --force >"$work/cli.out" 2>"$work/cli.err"
    rc=$?
    [ "$rc" = 2 ] || fail "state new $target --force beside a running game: exit $rc, want 2"
    grep -q "another game is running" "$work/cli.err" || fail "state new: no message: $(cat "$work/cli.err")"
done

files "$data" | diff "$work/files.before" - >"$work/files.diff" ||
    fail "the refused games or the tool changed files: $(head -5 "$work/files.diff")"

# The first game goes on and ends with exactly the progress it makes alone.
kill -CONT "$first"
wait "$first"
rc=$?
[ "$rc" = 0 ] || fail "the first game: exit $rc: $(tail -5 "$work/first.err")"
cmp -s "$alone/run/state.vsk" "$data/run/state.vsk" ||
    fail "the first game's progress differs from its run alone: $("$cli" state dump "$data/run/state.vsk" | head -3)"

# Its lock went with it: the next game starts.
"$game" "${flags[@]}" --data-dir "$data" --frames 300 >/dev/null 2>"$work/after.err" ||
    fail "a game after the first one ended: exit $?: $(tail -3 "$work/after.err")"

# Eight started together on a free folder: one takes it, seven are turned away.
together="$work/together"
cp -a "$base" "$together"
racers=()
for i in 1 2 3 4 5 6 7 8; do
    start "$together" 100000000 "$work/race-$i"
    racers+=("$started")
done
running=()
for pid in "${racers[@]}"; do
    # A loser ends on its own at once; a winner is found holding the lock.
    for _ in $(seq 1200); do
        kill -0 "$pid" 2>/dev/null || break
        holds "$together" "$pid" && break
        sleep 0.05
    done
    if holds "$together" "$pid"; then
        running+=("$pid")
    else
        wait "$pid"
        rc=$?
        [ "$rc" = 1 ] || fail "a game of eight started together: exit $rc, want 1 or to hold the folder"
    fi
done
[ "${#running[@]}" = 1 ] || fail "${#running[@]} of eight games started together hold the folder, want 1"
for pid in "${running[@]}"; do
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
done
"$cli" state dump "$together/run/state.vsk" >/dev/null || fail "the race left a state file that does not read"

finish_checks
echo "files_two_games: ok"
