#!/usr/bin/env bash
# sortie-cli level: level records and run seeds as JSON, and every misuse refused with a message.
# Called as: bash cli_level.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
cli="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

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
assert list(d) == ["Seed", "Level", "HeightCurve"], list(d)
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

check "largest level number" '
assert L["Index"] == 2147483647 and d["Seed"] == 2147483647
' 2147483647

"$cli" level 12 --campaign DesertStrike >"$work/a" 2>&1
"$cli" level 12 --campaign DesertStrike >"$work/b" 2>&1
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
misuse "level number" 0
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

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "cli_level: all checks passed"
