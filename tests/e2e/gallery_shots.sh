#!/usr/bin/env bash
# Headless pictures of every effect of the gallery, written into the build tree so they can be
# looked at after a change (build/<preset>/tests/gallery/effect-NN.png); each must show a scene.
# Called as: bash gallery_shots.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
out="${SORTIE_GALLERY_DIR:-$PWD/gallery}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
# The gallery's effects: the nineteen explosions, four trails and five looping effects.
count=28
failures=0
for ((n = 0; n < count; n++)); do
    shot="$out/effect-$(printf %02d "$n").png"
    if ! env -u DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" --gallery --effect "$n" \
        --frames 90 --screenshot "$shot" >"$work/out" 2>"$work/err"; then
        echo "FAIL: effect $n: $(cat "$work/err")" >&2
        failures=$((failures + 1))
        continue
    fi
    python3 "$(dirname "$0")/pngtool.py" "$shot" size=1280x720 colours=16 >/dev/null || failures=$((failures + 1))
done
if [ "$failures" -ne 0 ]; then
    echo "$failures effect picture(s) failed" >&2
    exit 1
fi
echo "gallery_shots: $count pictures in $out"
