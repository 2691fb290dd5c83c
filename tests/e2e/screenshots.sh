#!/usr/bin/env bash
# The screenshot script makes every shot at 16:9 and 4:3 into the build tree
# (build/<preset>/screenshots/), so each build keeps a current set to look at; the window size
# flag turns away sizes it cannot open.
# Called as: bash screenshots.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$(dirname "$game")" && pwd)"
out="$build/screenshots"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for size in 100x100 320x179 16385x720 1280 1280x x720 1280x720x2 -1280x720; do
    "$game" --headless --frames 1 --window-size "$size" >/dev/null 2>&1
    rc=$?
    [ "$rc" -eq 2 ] || fail "--window-size $size: exit $rc, not 2"
done

# Last build's pictures go first, so every one checked below was made by this run.
mkdir -p "$out" && rm -f "$out"/*.png
if ! bash "$here/../../scripts/screenshots" "$build" "$out"; then
    fail "the screenshot script"
fi
for ratio in 16x9 4x3; do
    for name in easy-level1 normal-level1 desertstrike-level1 dailymission-level1 normal-level5-boss nuke \
        level-complete-stars end-screen main-menu aircraft-menu upgrade-menu; do
        [ -s "$out/$name-$ratio.png" ] || fail "$name-$ratio.png is not in $out"
    done
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "screenshots: all shots in $out"
