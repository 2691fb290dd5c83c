#!/usr/bin/env bash
# The game's command line: usage, version, bad flags and a missing display.
# Called as: bash game_flags.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"

# run NAME ARGS...: runs the game with the offscreen driver, keeps status, stdout and stderr.
run() {
    local name="$1"
    shift
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" "$@" >"$work/$name.out" 2>"$work/$name.err"
    echo $? >"$work/$name.rc"
}
status() { cat "$work/$1.rc"; }

run unknown --no-such-flag
[ "$(status unknown)" = 2 ] || fail "unknown flag: exit $(status unknown), want 2"
grep -q -- "--no-such-flag" "$work/unknown.err" || fail "unknown flag: the error does not name the flag"
grep -q -- "(see sortie --help)" "$work/unknown.err" || fail "unknown flag: the message does not point to --help"
[ ! -s "$work/unknown.out" ] || fail "unknown flag: wrote to stdout"

run badvalue --headless --frames nope
[ "$(status badvalue)" = 2 ] || fail "bad --frames value: exit $(status badvalue), want 2"
grep -q -- "--frames" "$work/badvalue.err" || fail "bad --frames value: no message about --frames"

run help --help
[ "$(status help)" = 0 ] || fail "--help: exit $(status help), want 0"
grep -q -- "--screenshot" "$work/help.err" || fail "--help: usage lacks --screenshot"
grep -q -- "--frames" "$work/help.err" || fail "--help: usage lacks --frames"
grep -q -- "--language CODE" "$work/help.err" || fail "--help: usage lacks --language"
[ ! -s "$work/help.out" ] || fail "--help: wrote to stdout"

run version --version
[ "$(status version)" = 0 ] || fail "--version: exit $(status version), want 0"
grep -Eq '^sortie [0-9]+\.[0-9]+\.[0-9]+' "$work/version.out" || fail "--version: no 'sortie <version>' line"
grep -q 'SDL 2\.' "$work/version.out" || fail "--version: SDL version missing"
grep -q 'SDL_ttf' "$work/version.out" || fail "--version: SDL_ttf version missing"
grep -q 'SDL_image' "$work/version.out" || fail "--version: SDL_image version missing"

run plain --headless --data-dir "$work/data"
[ "$(status plain)" = 0 ] || fail "--headless alone: exit $(status plain), want 0"

# A screenshot that cannot be written is a failure with a message, not a silent success.
run badshot --headless --screenshot "$work/no/such/folder/shot.png" --data-dir "$work/data"
[ "$(status badshot)" = 1 ] || fail "unwritable screenshot: exit $(status badshot), want 1"
grep -q "screenshot" "$work/badshot.err" || fail "unwritable screenshot: no message"

# No display and no --headless: a clear message and exit 1, not a crash.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --frames 1 \
    >"$work/nodisplay.out" 2>"$work/nodisplay.err"
rc=$?
[ "$rc" = 1 ] || fail "no display: exit $rc, want 1"
grep -qi "display" "$work/nodisplay.err" || fail "no display: no message about the display"
[ "$(wc -l <"$work/nodisplay.err")" -ge 1 ] || fail "no display: nothing on stderr"

# The same when no video driver is asked for: SDL's screenless drivers are taken only when asked,
# so the game says so instead of running unseen for ever.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 "$game" --frames 100000000 \
    --data-dir "$work/data" >"$work/nodriver.out" 2>"$work/nodriver.err"
rc=$?
[ "$rc" = 1 ] || fail "no display, no driver asked for: exit $rc, want 1 (124: it ran windowless)"
grep -q "no display available (neither DISPLAY nor WAYLAND_DISPLAY names a display); use --headless" \
    "$work/nodriver.err" || fail "no display, no driver asked for: $(cat "$work/nodriver.err")"

if [ "$failures" -ne 0 ]; then
    for f in "$work"/*.err; do echo "--- $(basename "$f")"; cat "$f"; done >&2
    exit 1
fi
echo "game flags: all checks passed"
