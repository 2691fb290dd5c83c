#!/usr/bin/env bash
# Headless runs of every campaign, flown by the test pilot: each reports the units released by
# kind, every released type has its template, and each campaign shows its own population — the
# desert's houses, anti-aircraft guns, rebels and boats, helicopters and fighters past Normal
# level 10, and a boss on boss levels.
# Called as: bash game_campaigns.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

# fly CAMPAIGN LEVEL FRAMES [UPGRADES]: the run's log in $work/log, the released kinds counted in
# $work/kinds. With UPGRADES the player has every upgrade at that level: a boss level is flown to
# its boss by a pilot strong enough to get there under fire.
fly() {
    rm -rf "$work/data"
    if [ -n "${4:-}" ]; then
        mkdir -p "$work/data/run"
        "$cli" state new "$work/data/run/state.vsk" --upgrades "$4" --tutorial-played >/dev/null 2>"$work/log" ||
            fail "$1 level $2: no state file: $(cat "$work/log")"
    fi
    if ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" \
        --play "$2" --campaign "$1" --bot --log --frames "$3" >/dev/null 2>"$work/log"; then
        fail "$1 level $2: exit $?: $(tail -5 "$work/log")"
    fi
    sed -n 's/^Spawned \(boss \)\{0,1\}\([A-Za-z]*\) at .*/\2/p' "$work/log" | sort | uniq -c >"$work/kinds"
    echo "$1 level $2:" $(awk '{print $2 "=" $1}' "$work/kinds")
    if grep -q "^No template for" "$work/log"; then
        fail "$1 level $2 plans units without a template: $(grep '^No template for' "$work/log" | tr '\n' ' ')"
    fi
}

shows() {
    grep -q " $3\$" "$work/kinds" || fail "$1 level $2 shows no $3"
}

# A level by the water: boats beside the houses and guns.
fly DesertStrike 5 9000
for kind in House AAgun Rebel Boat; do shows DesertStrike 5 "$kind"; done

fly DesertStrike 10 30000 10
for kind in House AAgun Rebel BazookaRebel DesertTank; do shows DesertStrike 10 "$kind"; done
grep -q "^Spawned boss " "$work/log" || fail "DesertStrike level 10 is a boss level without a boss"

fly Normal 20 30000 10
for kind in Helicopter EnemyFighter Soldier Tank; do shows Normal 20 "$kind"; done
grep -q "^Spawned boss Tank at " "$work/log" || fail "Normal level 20 releases no boss tank"

fly Easy 8 9000
[ -s "$work/kinds" ] || fail "Easy level 8 releases nothing"

fly DailyMission 1 9000
[ -s "$work/kinds" ] || fail "the daily mission releases nothing"

finish_checks
echo "game_campaigns: all checks passed"
