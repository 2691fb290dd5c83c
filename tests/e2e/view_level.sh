#!/usr/bin/env bash
# sortie --view-level: a headless run shows the level's terrain under the sky; unknown campaign
# or mode names are refused with exit code 2.
# Called as: bash view_level.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" "$@" \
        >"$work/out" 2>"$work/err"
}

if run --frames 10 --view-level 7 --screenshot "$work/view.png"; then
    python3 - "$work/view.png" <<'PY' || fail "the viewer's frame"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat, header = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
width, height, depth, colour_type = header[:4]
channels = {2: 3, 6: 4}[colour_type]
raw, stride = zlib.decompress(idat), width * channels
rows, previous, pos = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
    pos += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], (previous[i - channels] if i >= channels else 0)
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else (up if pb <= pc else corner))) & 255
    rows.append(line)
    previous = line
def rgb(x, y):
    return tuple(rows[y][x * channels:x * channels + 3])
r, g, b = rgb(width // 2, 2)
assert b > r + 40 and b > g, ("the top of the view is sky", (r, g, b))
r, g, b = rgb(width // 2, height - 2)
assert not (b > r + 40 and b > g), ("the bottom of the view is ground", (r, g, b))
PY
else
    fail "--view-level 7: exit $?: $(cat "$work/err")"
fi

run --frames 2 --view-level 3 --campaign DesertStrike --mode Endless --clock-seed 9 || fail "desert endless viewer: $(cat "$work/err")"

run --view-level 7 --campaign Moon
[ $? -eq 2 ] || fail "an unknown campaign must exit 2"
grep -q "campaign" "$work/err" || fail "the unknown campaign is not named: $(cat "$work/err")"
run --view-level 7 --mode Forever
[ $? -eq 2 ] || fail "an unknown mode must exit 2"
run --view-level 0
[ $? -eq 2 ] || fail "level 0 must exit 2"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "view_level: all checks passed"
