#!/usr/bin/env bash
# A few short whole-program runs (the menus, a flight of the test pilot, its replay and a window
# on SDL's offscreen driver), each of which must end with status 0 and without a word from the
# sanitizers. In the sanitizer build (label whole-program) this is what finds a leak or undefined
# behaviour outside the unit tests; elsewhere it is a quick run of the same.
# Called as: bash sanitized_runs.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
# Stop at the first report, whatever the caller's options said about it.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"

# run NAME ARGS...: exit 0 and no sanitizer report.
run() {
    local name="$1"
    shift
    timeout 300 "$game" "$@" >"$work/$name.out" 2>"$work/$name.err"
    local rc=$?
    [ "$rc" = 0 ] || fail "$name: exit $rc: $(grep -E "ERROR|SUMMARY|runtime error" "$work/$name.err" | head -3)"
    if grep -qE "Sanitizer|runtime error:" "$work/$name.err"; then
        fail "$name: a sanitizer report: $(grep -E "Sanitizer|runtime error:" "$work/$name.err" | head -3)"
    fi
}

run menus --headless --data-dir "$work/data" --frames 600 --screenshot "$work/menus.png"
run flight --headless --data-dir "$work/data" --play 1 --bot --frames 3000 --record "$work/flight.replay"
run replay --headless --data-dir "$work/other" --replay "$work/flight.replay"
grep -qE '^score -?[0-9]+ objects [0-9]+$' "$work/replay.out" || fail "the replay printed no score"
SDL_VIDEODRIVER=offscreen run window --data-dir "$work/data" --frames 300 --renderer software

finish_checks
echo "sanitized runs: all checks passed"
