#!/usr/bin/env bash
# Whatever stands under the names of the files the game reads at start (a folder, a FIFO, a link
# to /dev/zero or to a FIFO, a file far past its size bound), the game starts, runs and ends with
# status 0 without hanging or aborting, and the recording of the run carries none of them (it
# stays small and replays). Every file of the data folder and of a run's folder is made hostile at
# once, one kind at a time, in a scratch folder.
# Called as: bash files_hostile_start.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY

start_files=(state.vsk state.vsk.bak settings.vsk preferences.json gamecontrollerdb.txt
    run/state.vsk run/state.vsk.bak run/settings.vsk)

# make KIND PATH: the hostile thing of that kind at PATH.
make() {
    local kind="$1" at="$2"
    case "$kind" in
        folder) mkdir -p "$at" ;;
        fifo) mkfifo "$at" ;;
        zero) ln -s /dev/zero "$at" ;;
        link-to-fifo) mkfifo "$at.fifo" && ln -s "$(basename "$at").fifo" "$at" ;;
        # Sparse: past every bound (16 MiB for saves, 4 MiB for pad mappings, 1 MiB for the rest)
        # without costing the disk.
        huge) truncate -s 17M "$at" ;;
    esac
}

# run NAME DATA ARGS...: exit 0 within two minutes, nothing aborted.
run() {
    local name="$1" data="$2"
    shift 2
    timeout 120 "$game" --headless --log --data-dir "$data" "$@" >"$work/$name.out" 2>"$work/$name.err"
    local rc=$?
    [ "$rc" = 0 ] || fail "$name: exit $rc (124: it hung): $(tail -3 "$work/$name.err")"
    if grep -qE "terminate called|bad_alloc|Aborted" "$work/$name.err"; then
        fail "$name: aborted: $(grep -E "terminate called|bad_alloc|Aborted" "$work/$name.err" | head -2)"
    fi
}

for kind in folder fifo zero link-to-fifo huge; do
    data="$work/$kind"
    mkdir -p "$data/run"
    for file in "${start_files[@]}"; do make "$kind" "$data/$file"; done
    run "$kind-menus" "$data" --frames 300 --record "$work/$kind-menus.replay"
    run "$kind-flight" "$data" --play 1 --bot --frames 600 --record "$work/$kind-flight.replay"
    for replay in "$work/$kind-menus.replay" "$work/$kind-flight.replay"; do
        [ -f "$replay" ] || { fail "$kind: no recording $(basename "$replay")"; continue; }
        size=$(stat -c %s "$replay")
        [ "$size" -lt 100000 ] || fail "$kind: $(basename "$replay") holds $size bytes: a hostile file went into it"
        run "$kind-replay" "$work/replayed-$kind" --replay "$replay"
    done
done

finish_checks
echo "files_hostile_start: all checks passed"
