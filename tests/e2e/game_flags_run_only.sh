#!/usr/bin/env bash
# Flags override the saved preferences and the confirmed display mode for one run and are never
# written back: --mute, --fullscreen and --language leave preferences.json and settings.vsk as
# they were. --language shows its texts: the menu looks as it does when the preferences choose
# that language.
# Called as: bash game_flags_run_only.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
. "$(dirname "$0")/lib/checks.sh"

# data FOLDER LANGUAGE: a data folder whose preferences choose LANGUAGE and a window, and whose
# confirmed display mode is a 1280 x 720 window at 60 Hz.
data() {
    mkdir -p "$1"
    printf '{"version": 1, "language": "%s", "audio": {"music": 80, "effects": 70}, "display": {"fullscreen": false}}\n' \
        "$2" >"$1/preferences.json"
    python3 -c 'import struct, sys; open(sys.argv[1], "wb").write(struct.pack("<iii?i", 1, 1280, 720, True, 60))' \
        "$1/settings.vsk"
}

# sums FOLDER: checksums of the two files the flags must not touch.
sums() { (cd "$1" && sha256sum preferences.json settings.vsk); }

# In a window (SDL's offscreen driver), where --fullscreen and --mute take effect, and headless.
data "$work/window" en
sums "$work/window" >"$work/window.before"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 "$game" --frames 120 --fullscreen --mute \
    --language de --data-dir "$work/window" >"$work/window.out" 2>"$work/window.err"
rc=$?
[ "$rc" = 0 ] || fail "windowed run with --fullscreen --mute --language de: exit $rc"
sums "$work/window" | diff "$work/window.before" - >/dev/null || fail "the windowed run changed the saved files"

data "$work/headless" de
sums "$work/headless" >"$work/headless.before"
SDL_AUDIODRIVER=dummy "$game" --headless --frames 120 --windowed --mute --language en \
    --data-dir "$work/headless" >"$work/headless.out" 2>"$work/headless.err"
rc=$?
[ "$rc" = 0 ] || fail "headless run with --windowed --mute --language en: exit $rc"
sums "$work/headless" | diff "$work/headless.before" - >/dev/null || fail "the headless run changed the saved files"

# shot NAME LANGUAGE [FLAGS...]: the main menu after a second, from a fresh data folder.
shot() {
    local name="$1" language="$2"
    shift 2
    data "$work/$name" "$language"
    SDL_AUDIODRIVER=dummy "$game" --headless --frames 300 --clock-seed 7 --data-dir "$work/$name" \
        --screenshot "$work/$name.png" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
        fail "$name: exit $?"
}
shot english en
shot german de
shot german-by-flag en --language de
shot english-by-flag de --language en
for f in english german german-by-flag english-by-flag; do
    python3 "$here/pngtool.py" "$work/$f.png" colours=64 || fail "$f: blank screenshot"
done
cmp -s "$work/english.png" "$work/german.png" && fail "the menu looks the same in English and German"
cmp -s "$work/german.png" "$work/german-by-flag.png" || fail "--language de does not show the German menu"
cmp -s "$work/english.png" "$work/english-by-flag.png" || fail "--language en does not show the English menu"
# The other languages: the flag shows what the preference shows, and neither is the English menu.
for language in fr es it pt_BR pl ru; do
    shot "$language" "$language"
    shot "$language-by-flag" en --language "$language"
    cmp -s "$work/$language.png" "$work/$language-by-flag.png" ||
        fail "--language $language does not show the menu its preference shows"
    cmp -s "$work/english.png" "$work/$language.png" && fail "the menu in $language looks as in English"
done

if [ "$failures" -ne 0 ]; then
    for f in "$work"/*.err; do echo "--- $(basename "$f")"; cat "$f"; done >&2
    exit 1
fi
echo "run-only flags: all checks passed"
