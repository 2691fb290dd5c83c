#!/usr/bin/env bash
# sortie-cli level: level records and run seeds as JSON, and every misuse refused with a message.
# Called as: bash cli_level.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

# check NAME PYTHON ARGS...: runs `sortie-cli level ARGS`, which must succeed, then runs the
# Python statements with `d` bound to the parsed output; an assertion that fails is reported.
check() {
    local name="$1" code="$2"
    shift 2
    if ! "$cli" level "$@" >"$work/out" 2>"$work/err"; then
        fail "$name: exit $?, stderr: $(cat "$work/err")"
        return
    fi
    [ ! -s "$work/err" ] || fail "$name: wrote to stderr: $(cat "$work/err")"
    python3 -c "
import json, sys
d = json.load(open(sys.argv[1]))
L = d['Level']
$code
" "$work/out" || fail "$name: $(cat "$work/out")"
}

check "every field by name, in record order" '
assert list(d) == ["Seed", "Level", "HeightCurve", "Spawns", "Bases"], list(d)
assert list(L) == ["LevelType", "HeightVariation", "LocalHeightVariation", "MinHeight", "AddHeight",
    "WaterHeight", "PalmTrees", "Houses", "Trees", "Index", "Length", "HasBases", "BgColor", "Score",
    "MaxScore", "Mode", "BossUpgrade"], list(L)
assert d["Seed"] == 7 and L["Index"] == 7
assert L["LevelType"] == "Stone" and L["Trees"] is True and L["HasBases"] is True
assert L["BgColor"] == [1.0, 1.0, 1.0, 1.0] and L["BossUpgrade"] is None
assert L["Score"] == 0 and L["MaxScore"] == 0
' 7

check "level 1 has flat ground" '
assert L["HeightVariation"] == 4 and L["Mode"] == "HitAndRun" and L["Length"] == 6, L
' 1

check "boss level with its upgrade" '
assert L["Mode"] == "Boss" and L["Length"] == 8, L
b = L["BossUpgrade"]
assert list(b) == ["SpeedIncrease", "HealthIncrease", "FireRate", "FireSpeedIncrease"], b
assert b["SpeedIncrease"] == 2.5 and b["HealthIncrease"] == 3.0, b
assert L["BgColor"] == [1.0, 0.764706, 1.0, 0.745098], L["BgColor"]
' 15 --campaign Normal --mode Levels

check "desert campaign seeds level + 1000000" '
assert d["Seed"] == 1000001, d["Seed"]
assert L["LevelType"] == "DesertTown" and L["HasBases"] is False
assert L["BgColor"] == [1.0, 0.627451, 0.0, 1.0], L["BgColor"]
' 1 --campaign DesertStrike

check "easy boss at level 5 is longer" '
assert d["Seed"] == 1000005 and L["Mode"] == "Boss" and L["Length"] == 9, (d["Seed"], L)
' 5 --campaign=Easy

check "daily mission seeds from the date" '
from datetime import date
day = (date(2028, 2, 29).toordinal() - 1) * 8640 % 1000000
assert d["Seed"] == day, (d["Seed"], day)
assert L["Mode"] == "EscortJeep" and L["Length"] == 5, L
' 3 --campaign DailyMission --date 2028-02-29

check "endless without a clock seed has no known seed" '
assert d["Seed"] is None and L["Mode"] == "HitAndRun"
' 4 --mode Endless

for n in 1 2 3 4 5 6 7 12; do
    check "endless level $n length" "
assert d['Seed'] == -42, d['Seed']
assert L['Length'] == ($n + 5) % 6 + 6, L['Length']
" "$n" --mode Endless --clock-seed -42
done

# Level 0 is the demo level of every campaign: the desert's carries its fixed extras, none of
# which the goal counts.
for campaign in Easy Normal DesertStrike DailyMission; do
    check "level 0 of $campaign" "
assert L['Index'] == 0, L
S = d['Spawns']
assert S is not None and d['Bases'] is not None, d
extras = [(s['X'], s['ObjectType']) for s in S if s['ObjectType'] in ('AAGun', 'DesertTank', 'DesertHeli')
          and not s['MustBeDestroyed']]
if '$campaign' == 'DesertStrike':
    assert L['LevelType'] == 'DesertTown', L
    assert {(1800, 'AAGun'), (3200, 'DesertTank'), (4000, 'DesertHeli')} <= set(extras), extras
else:
    assert L['LevelType'] in ('Road', 'Stone', 'Sand') and not extras, (L, extras)
" 0 --campaign "$campaign" --clock-seed 1 --date 2028-02-29
done

check "largest level number" '
assert L["Index"] == 2147483647 and d["Seed"] == 2147483647
' 2147483647

check "level 1 plans only tanks and bird flocks, in order, after the start of the walk" '
S = d["Spawns"]
assert {s["ObjectType"] for s in S} <= {"Tank", "BirdFlock"}, S
assert any(s["ObjectType"] == "Tank" for s in S), S
xs = [s["X"] for s in S]
assert xs == sorted(xs) and xs[0] >= 1300, xs
assert all(list(s) == ["X", "ObjectType", "IsBoss", "MustBeDestroyed"] for s in S)
assert all(s["MustBeDestroyed"] == (s["ObjectType"] != "BirdFlock") for s in S)
W = L["Length"] * 1024
B = d["Bases"]
assert 1 <= len(B) <= 4 and all(1400 <= x < W - 1000 for x in B), B
assert all(abs(a - b) >= 300 for i, a in enumerate(B) for b in B[i + 1:]), B
' 1 --clock-seed 3

check "a boss level promotes its last entry" '
S = [s for s in d["Spawns"] if s["ObjectType"] != "BirdFlock"]
assert [s["IsBoss"] for s in S].count(True) == 1 and S[-1]["IsBoss"], S[-3:]
' 15 --clock-seed 3

check "the daily mission walks from 1700" '
assert d["Spawns"] and d["Spawns"][0]["X"] >= 1700, d["Spawns"][:1]
' 3 --campaign DailyMission --date 2028-02-29 --clock-seed 1

check "no plan without a known seed" '
assert d["Spawns"] is None and d["Bases"] is None, d
' 4 --mode Endless

check "desert levels plan buildings, guns and rebels and no main-campaign units" '
kinds = {s["ObjectType"] for s in d["Spawns"]}
assert kinds & {"House1", "House2", "House3", "AAGun"}, kinds
assert "Rebel" in kinds and not kinds & {"Tank", "Truck", "Soldier"}, kinds
assert d["Bases"] == [], d
' 4 --campaign DesertStrike --clock-seed 1

for args in "7" "30 --mode Endless" "12 --campaign Easy"; do
    "$cli" level $args --clock-seed 11 >"$work/a" 2>&1
    "$cli" level $args --clock-seed 11 >"$work/b" 2>&1
    cmp -s "$work/a" "$work/b" || fail "level $args: the same clock seed gave different plans"
done
python3 -c "
import json, sys
a = json.load(open(sys.argv[1])); b = json.load(open(sys.argv[2]))
strip = lambda d: [s for s in d['Spawns'] if s['ObjectType'] != 'BirdFlock']
assert strip(a) == strip(b), 'bird flocks aside, the clock seed changes nothing'
assert a['Bases'] == b['Bases']
" <("$cli" level 9 --clock-seed 1) <("$cli" level 9 --clock-seed 2) || fail "level 9: the clock seed changed more than bird flocks"

"$cli" level 12 --campaign DesertStrike --clock-seed 5 >"$work/a" 2>&1
"$cli" level 12 --campaign DesertStrike --clock-seed 5 >"$work/b" 2>&1
cmp -s "$work/a" "$work/b" || fail "the same arguments gave different output"

"$cli" level --help >"$work/help" 2>"$work/err"
[ $? = 0 ] || fail "level --help: nonzero exit"
grep -q -- "--clock-seed" "$work/help" || fail "level --help: does not describe --clock-seed"

# misuse WORD-IN-MESSAGE ARGS...: must fail with exit 2, nothing on stdout and a message on stderr
# that contains the given word.
misuse() {
    local word="$1"
    shift
    "$cli" level "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" = 2 ] || fail "level $*: exit $rc, want 2"
    [ ! -s "$work/out" ] || fail "level $*: wrote to stdout"
    grep -q -- "$word" "$work/err" || fail "level $*: message lacks \"$word\": $(cat "$work/err")"
}

misuse "missing"
misuse "level number" -1
misuse "level number" -3
misuse "level number" 2147483648
misuse "level number" 99999999999999999999999
misuse "level number" 1.5
misuse "level number" 12abc
misuse "level number" ""
misuse "unexpected" 1 2
misuse "--nope" 1 --nope
misuse "-q" 1 -q
misuse "needs a value" 1 --campaign
misuse "campaign" 1 --campaign normal
misuse "campaign" 1 --campaign Hard
misuse "mode" 1 --mode endless
misuse "more than once" 1 --mode Levels --mode Endless
misuse "YYYY-MM-DD" 1 --date 2026/01/01
misuse "YYYY-MM-DD" 1 --date 2026-1-1
misuse "month" 1 --date 2026-13-01
misuse "no day 29" 1 --date 2026-02-29
misuse "no day 31" 1 --date 2026-04-31
misuse "year" 1 --date 0000-01-01
misuse "clock seed" 1 --clock-seed 2147483648
misuse "clock seed" 1 --clock-seed seven

"$cli" >"$work/out" 2>"$work/err"
[ $? = 2 ] || fail "no command: want exit 2"
grep -q "usage" "$work/err" || fail "no command: no usage on stderr"
"$cli" frobnicate >"$work/out" 2>"$work/err"
[ $? = 2 ] || fail "unknown command: want exit 2"
grep -q "frobnicate" "$work/err" || fail "unknown command: the message does not name it"

finish_checks
echo "cli_level: all checks passed"
