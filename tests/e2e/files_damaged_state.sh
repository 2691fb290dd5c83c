#!/usr/bin/env bash
# Damage that still parses costs no progress: a state file of zeros, of all ones, with a wrong
# version in front, of random bytes or with one byte changed matches neither checksum beside it,
# so the game moves it aside, plays on from the backup, and its saves never put the damage over
# that backup. Without the checksum file (an older installation) a state that reads as a new
# player beside a backup with progress is taken for damage as well.
# Called as: bash files_damaged_state.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

play() {
    local data="$1"
    shift
    "$game" --headless --data-dir "$data" --clock-seed 7 --play 1 --bot --mute --log "$@"
}

# stars FILE: the stars held plus those of every level, or nothing when the file does not read.
stars() {
    "$cli" state dump "$1" 2>/dev/null | python3 -c '
import json, sys
d = json.load(sys.stdin)
print(d["NumStars"] + sum(l["Stars"] for key in ("EasyLevelStates", "NormalLevelStates", "DesertStrikeStates") for l in d[key]))'
}

# Two runs leave a state file, a backup with progress and the checksums of both.
base="$work/base"
play "$base" --frames 20000 >/dev/null 2>"$work/base.err" || fail "first run: exit $?: $(tail -3 "$work/base.err")"
play "$base" --frames 20000 >/dev/null 2>>"$work/base.err" || fail "second run: exit $?"
for f in state.vsk state.vsk.bak state.vsk.sum; do
    [ -f "$base/run/$f" ] || { fail "the first runs left no $f"; finish_checks; }
done
backup_stars="$(stars "$base/run/state.vsk.bak")"
[ "${backup_stars:-0}" -gt 0 ] || fail "the backup holds no progress: '$backup_stars'"

# damage NAME PYTHON: a copy of the base whose state file the Python code (with `d`, the bytes,
# and `path`) rewrites; the next run must use the backup and keep it.
damage() {
    local name="$1" code="$2" data="$work/$1"
    cp -a "$base" "$data"
    python3 - "$data/run/state.vsk" <<PY || { fail "$name: could not damage the file"; return; }
import random, struct, sys
path = sys.argv[1]
d = bytearray(open(path, "rb").read())
$code
open(path, "wb").write(bytes(d))
PY
    cp "$data/run/state.vsk" "$work/$name.damaged"
    play "$data" --frames 20000 >/dev/null 2>"$work/$name.err"
    local rc=$?
    [ "$rc" = 0 ] || fail "$name: exit $rc: $(tail -3 "$work/$name.err")"
    grep -q "State file .*state.vsk not used: damaged" "$work/$name.err" ||
        fail "$name: the damage was not found: $(grep -i "state" "$work/$name.err" | head -3)"
    grep -q "Loaded the backup state file" "$work/$name.err" || fail "$name: the backup was not loaded"
    local kept
    kept="$(ls "$data/run/" | grep -c '^state.vsk.unreadable-')"
    [ "$kept" = 1 ] || fail "$name: the damaged file was not kept aside ($kept copies)"
    cmp -s "$data"/run/state.vsk.unreadable-* "$work/$name.damaged" || fail "$name: the kept copy changed"
    for f in state.vsk state.vsk.bak; do
        cmp -s "$data/run/$f" "$work/$name.damaged" && fail "$name: the damage was saved as $f"
    done
    local now
    now="$(stars "$data/run/state.vsk")"
    [ -n "$now" ] && [ "$now" -ge "$backup_stars" ] ||
        fail "$name: progress went from the backup's $backup_stars stars to '$now'"
    ls "$data/run" | grep -q '^state.vsk.v' && fail "$name: the damage was kept as a newer version"
}

damage zeros 'd[:] = bytes(len(d))'
damage all-ones 'd[:] = b"\xff" * len(d)'
for version in -1 0 1 20; do
    damage "version-$version" "d[0:4] = struct.pack('<i', $version)"
done
damage huge-version 'd[0:4] = struct.pack("<i", 1642589927)'
damage random 'random.seed(617); d[:] = bytes(random.randrange(256) for _ in range(617)); d[0:4] = struct.pack("<i", 7)'
damage one-byte 'd[len(d) // 2] ^= 0x01'

# An older installation: no checksums, and a state that reads as a new player beside progress.
data="$work/older"
cp -a "$base" "$data"
rm "$data/run/state.vsk.sum"
"$cli" state new "$work/fresh.vsk" >/dev/null || fail "could not make a new player's file"
cp "$work/fresh.vsk" "$data/run/state.vsk"
play "$data" --frames 20000 >/dev/null 2>"$work/older.err" || fail "older installation: exit $?"
grep -q "reads as a new player while the backup holds progress" "$work/older.err" ||
    fail "older installation: the new player beside progress was used: $(grep -i state "$work/older.err" | head -3)"
now="$(stars "$data/run/state.vsk")"
[ -n "$now" ] && [ "$now" -ge "$backup_stars" ] || fail "older installation: progress went to '$now'"
[ -f "$data/run/state.vsk.sum" ] || fail "older installation: the first save wrote no checksums"

finish_checks
echo "files_damaged_state: ok"
