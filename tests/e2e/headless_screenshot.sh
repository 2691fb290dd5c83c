#!/usr/bin/env bash
# A headless run of the game ends in a PNG of its last frame that is not blank.
# Called as: bash headless_screenshot.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cd "$work"
# --headless must not need a display, whatever video driver the environment asks for.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --headless --frames 60 --screenshot out.png --data-dir "$work/data" \
    >run.out 2>run.err
rc=$?
if [ "$rc" != 0 ]; then
    echo "FAIL: headless run exited $rc" >&2
    cat run.err >&2
    exit 1
fi
if [ ! -s out.png ]; then
    echo "FAIL: no screenshot written" >&2
    exit 1
fi

python3 - out.png <<'PY'
import struct
import sys
import zlib

data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("FAIL: not a PNG file")
pos, idat, header = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
if header is None:
    sys.exit("FAIL: PNG without a header")
width, height, depth, colour_type, _, _, interlace = header
channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour_type)
if depth != 8 or channels is None or interlace != 0:
    sys.exit("FAIL: unexpected PNG layout (depth %d, colour type %d)" % (depth, colour_type))
if (width, height) != (1280, 720):
    sys.exit("FAIL: screenshot is %dx%d, want 1280x720" % (width, height))

raw = zlib.decompress(idat)
stride = width * channels
previous = bytearray(stride)
colours = set()
pos = 0
for _ in range(height):
    kind = raw[pos]
    line = bytearray(raw[pos + 1:pos + 1 + stride])
    pos += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up = previous[i]
        corner = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            line[i] = (line[i] + pred) & 255
    for x in range(0, stride, channels):
        colours.add(bytes(line[x:x + channels]))
    previous = line
    # A drawn scene has plenty; a blank frame is read to the end.
    if len(colours) >= 16:
        break
if len(colours) < 2:
    sys.exit("FAIL: the screenshot is one flat colour")
print("headless screenshot: %dx%d, at least %d colours" % (width, height, len(colours)))
PY
