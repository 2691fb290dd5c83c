#!/usr/bin/env bash
# sortie-cli state: a new player's file written and dumped field by field, level lists sorted,
# and unreadable, newer, missing or protected files refused with a message.
# Called as: bash cli_state.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

# dump NAME FILE PYTHON: dumps FILE, which must succeed, and runs the Python statements with `d`
# bound to the parsed output.
dump() {
    local name="$1" file="$2" code="$3"
    if ! "$cli" state dump "$file" >"$work/out" 2>"$work/err"; then
        fail "$name: exit $?, stderr: $(cat "$work/err")"
        return
    fi
    python3 -c "
import json, sys
d = json.load(open(sys.argv[1]))
$code
" "$work/out" || fail "$name: $(head -c 2000 "$work/out")"
}

# misuse WORD-IN-MESSAGE ARGS...: exit 2, nothing on stdout, a message on stderr with the word.
misuse() {
    local word="$1"
    shift
    "$cli" state "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" = 2 ] || fail "state $*: exit $rc, want 2"
    [ ! -s "$work/out" ] || fail "state $*: wrote to stdout"
    grep -q -- "$word" "$work/err" || fail "state $*: message lacks \"$word\": $(cat "$work/err")"
}

new="$work/state.vsk"
if ! "$cli" state new "$new" >"$work/new.json" 2>"$work/err"; then
    fail "state new: exit $?, stderr: $(cat "$work/err")"
fi
python3 -c "
import json, os, sys
d = json.load(open(sys.argv[1]))
assert d['Version'] == 33 and d['Bytes'] == os.path.getsize(sys.argv[2]), d
" "$work/new.json" "$new" || fail "state new: bad report $(cat "$work/new.json")"
head -c 4 "$new" | od -An -tx1 | grep -q "21 00 00 00" || fail "state new: the file does not start with version 33"
ls -A "$work" | grep -q "\.tmp" && fail "state new: a temporary file was left behind"

dump "new game, every field" "$new" '
fields = ["Version", "NumStars", "NumSilverStars", "Aircrafts", "HighScoreSlow", "GamesPlayed",
    "AdCounter", "ReservedFlag1", "TutorialPlayed", "SoundFxEnabled", "MusicEnabled", "VibrateEnabled",
    "AircraftSoundEnabled", "EasyLevelStates", "NormalLevelStates", "DesertStrikeStates",
    "RewardedVideoGoldStarTicks", "RewardedVideoSilverStarTicks", "GameSpeed", "HighScoreMedium",
    "HighScoreFast", "ControlMethod", "ReleaseJoystickStopsTurn", "BoostShield", "BoostBigShield",
    "BoostRocket", "BoostMg", "BoostBomb", "PilotState", "PlayerStats", "AppRated", "SelectedAircraft",
    "PlayerId", "Progress", "SignedIn", "ShownSigninPopup", "ReservedFlag2", "DailyLevelComplete",
    "ReservedFlag3", "ReservedInt1"]
assert list(d) == fields, [k for k in d if k not in fields] + [k for k in fields if k not in d]
assert d["Version"] == 33
names = [a["Name"] for a in d["Aircrafts"]]
assert names == ["F35", "B52", "F16", "T50", "A10", "F22", "B2", "Harrier", "F18", "F4", "EURO", "SU35"], names
aircraft_fields = ["Name", "Unlocked", "RocketDamageLevel", "MgDamageLevel", "ShieldLevel",
    "BombDamageLevel", "MagnetLevel", "DeprecatedBombSlots", "DeprecatedMgSlots"]
for a in d["Aircrafts"]:
    assert list(a) == aircraft_fields, a
    assert a["Unlocked"] == (a["Name"] == "F35"), a
    assert all(a[k] == 0 for k in aircraft_fields[2:]), a
for campaign in ["EasyLevelStates", "NormalLevelStates", "DesertStrikeStates"]:
    assert d[campaign] == [{"Level": 1, "Stars": 0}], d[campaign]
assert d["AdCounter"] == 10 and d["ReservedFlag1"] is True
assert d["SoundFxEnabled"] and d["MusicEnabled"] and d["VibrateEnabled"] and not d["AircraftSoundEnabled"]
assert d["GameSpeed"] == "Medium" and d["ControlMethod"] == "LeftJoystick", (d["GameSpeed"], d["ControlMethod"])
assert d["SelectedAircraft"] == "F35" and d["PlayerId"] == "" and d["TutorialPlayed"] is False
p = d["PilotState"]
assert p["Level"] == 1 and p["Xp"] == 0 and p["UpgradeLevel"] == 1, p
assert p["UpgradeOption"] == ["None", "None", "None"], p
assert p["HasClusterBombs"] is False and p["HasMiniRockets"] is False
assert d["PlayerStats"] == {"Deaths": 0, "SecondsPlayed": 0, "ReservedCount1": 0, "ReservedCount2": 0,
    "AdsWatched": 0}, d["PlayerStats"]
'

# The same record with the normal campaign holding levels 5, 1 and 3 in that file order.
python3 - "$new" "$work/unsorted.vsk" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
pos = 4 + 4
count = struct.unpack_from("<i", data, pos)[0]
pos += 4
for _ in range(count):
    length, shift = 0, 0
    while True:
        b = data[pos]; pos += 1
        length |= (b & 0x7F) << shift; shift += 7
        if b < 0x80:
            break
    pos += length + 1 + 7 * 4
pos += 3 * 4 + 5 + 4
assert struct.unpack_from("<iii", data, pos) == (1, 1, 0), struct.unpack_from("<iii", data, pos)
data[pos:pos + 12] = struct.pack("<i", 3) + struct.pack("<ii", 5, 2) + struct.pack("<ii", 1, 3) + struct.pack("<ii", 3, 0)
open(sys.argv[2], "wb").write(data)
PY
dump "campaign levels sorted by level" "$work/unsorted.vsk" '
assert d["NormalLevelStates"] == [{"Level": 1, "Stars": 3}, {"Level": 3, "Stars": 0}, {"Level": 5, "Stars": 2}], d["NormalLevelStates"]
assert d["EasyLevelStates"] == [{"Level": 1, "Stars": 0}]
'

# A cloud blob carries zero bytes after the record.
cp "$new" "$work/padded.vsk"
head -c 700 /dev/zero >>"$work/padded.vsk"
dump "trailing zero bytes" "$work/padded.vsk" 'assert d["Version"] == 33 and len(d["Aircrafts"]) == 12'

# A scripted player: stars given and the tutorial seen, every other field as for a new player.
"$cli" state new "$work/scripted.vsk" --stars 99999 --tutorial-played >/dev/null 2>"$work/err" ||
    fail "state new --stars --tutorial-played: $(cat "$work/err")"
"$cli" state dump "$new" >"$work/plain.json" 2>/dev/null
dump "stars and tutorial chosen" "$work/scripted.vsk" '
import os
plain = json.load(open(os.path.join(os.path.dirname(sys.argv[1]), "plain.json")))
assert d["NumStars"] == 99999 and d["TutorialPlayed"] is True, (d["NumStars"], d["TutorialPlayed"])
assert {k: v for k, v in d.items() if k not in ("NumStars", "TutorialPlayed")} == \
    {k: v for k, v in plain.items() if k not in ("NumStars", "TutorialPlayed")}
'

# A player who has bought everything: every upgrade of the aircraft and every pilot extra at 10.
"$cli" state new "$work/upgraded.vsk" --upgrades 10 >/dev/null 2>"$work/err" || fail "state new --upgrades: $(cat "$work/err")"
dump "every upgrade at 10" "$work/upgraded.vsk" '
f35 = next(a for a in d["Aircrafts"] if a["Name"] == d["SelectedAircraft"])
assert f35["Unlocked"] and all(f35[k] == 10 for k in ("BombDamageLevel", "MgDamageLevel", "RocketDamageLevel", "ShieldLevel", "MagnetLevel")), f35
p = d["PilotState"]
assert (p["MiniRocketsUpgrade"], p["ClusterBombUpgrade"], p["RepairKitUpgrade"], p["HasMiniRockets"], p["HasClusterBombs"]) == (10, 10, 10, True, True), p
assert d["NumStars"] == 0
'

# A desktop player's record, as the screenshots make them.
"$cli" state new "$work/keys.vsk" --control Keyboard >/dev/null 2>"$work/err" || fail "state new --control: $(cat "$work/err")"
dump "the keyboard chosen" "$work/keys.vsk" 'assert d["ControlMethod"] == "Keyboard", d["ControlMethod"]'

# Refusals.
before="$(md5sum <"$new")"
misuse "already exists" new "$new"
[ "$(md5sum <"$new")" = "$before" ] || fail "state new without --force changed an existing file"
"$cli" state new "$new" --force >/dev/null 2>"$work/err" || fail "state new --force: $(cat "$work/err")"
# The replaced file is kept as the backup, and the checksums the game trusts name both.
[ "$(md5sum <"$new.bak")" = "$before" ] || fail "state new --force: the replaced file is not kept as $new.bak"
python3 - "$new" <<'PY' || fail "state new --force: $new.sum does not name the new file and the backup"
import hashlib, sys
f = sys.argv[1]
sums = open(f + ".sum").read().split("\n")
assert sums[0] == "sortie-state-sums 1", sums
for name in (f, f + ".bak"):
    assert "sha256 " + hashlib.sha256(open(name, "rb").read()).hexdigest() in sums[1:], name
PY
# Never renamed over anything but a file, --force or not: a FIFO, a link (to a file of the
# scratch folder here) stay as they are.
mkfifo "$work/fifo.vsk"
misuse "not a regular file" new "$work/fifo.vsk" --force
[ -p "$work/fifo.vsk" ] || fail "state new --force replaced a FIFO"
echo keep >"$work/target"
ln -s "$work/target" "$work/link.vsk"
misuse "not a regular file" new "$work/link.vsk" --force
[ -L "$work/link.vsk" ] && [ "$(cat "$work/target")" = keep ] || fail "state new --force replaced a link or its file"
misuse "no such folder" new "$work/missing/state.vsk"
misuse "folder" new "$work"

head -c 37 "$new" >"$work/short.vsk"
misuse "not a readable state file" dump "$work/short.vsk"
printf '\x05\x00\x00\x00junk' >"$work/junk.vsk"
misuse "not a readable state file" dump "$work/junk.vsk"
: >"$work/empty.vsk"
misuse "not a readable state file" dump "$work/empty.vsk"
python3 -c "
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[0:4] = (34).to_bytes(4, 'little')
open(sys.argv[2], 'wb').write(data)
" "$new" "$work/v34.vsk"
misuse "version 34" dump "$work/v34.vsk"
# Random bytes are damage, not a file of a newer game.
printf '\x27\xa9\xe8\x61junk' >"$work/garbage.vsk"
misuse "damaged" dump "$work/garbage.vsk"
grep -q "newer" "$work/err" && fail "garbage reported as a newer file: $(cat "$work/err")"
misuse "no such file" dump "$work/nothing.vsk"
misuse "not a regular file" dump "$work"
misuse "missing" dump
misuse "unexpected" dump "$new" extra
misuse "dump or new"
misuse "unknown command" erase "$new"
misuse "--bogus" dump "$new" --bogus
misuse "--stars" new "$work/x.vsk" --stars -1
misuse "--stars must be from 0 to 999999999" new "$work/x.vsk" --stars 1000000000
misuse "belongs to state new" dump "$new" --stars 5
misuse "--upgrades must be from 0 to 10" new "$work/x.vsk" --upgrades 11
misuse "belongs to state new" dump "$new" --upgrades 10
misuse "belongs to state new" dump "$new" --tutorial-played
misuse "--control must be Keyboard" new "$work/x.vsk" --control Mouse
misuse "belongs to state new" dump "$new" --control Keyboard

"$cli" state --help >"$work/help" 2>&1 || fail "state --help: nonzero exit"
grep -q "state new" "$work/help" || fail "state --help: does not describe state new"

finish_checks
echo "cli_state: all checks passed"
