#!/usr/bin/env bash
# sortie-cli terrain: a level's tiles as a PNG, the height-curve summary of "level", and bad
# input refused with a message and exit code 2.
# Called as: bash cli_terrain.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
cli="$2"
. "$(dirname "$0")/lib/checks.sh"

# refuse NAME PATTERN ARGS...: `sortie-cli ARGS` must exit 2 with PATTERN on stderr and write nothing.
refuse() {
    local name="$1" pattern="$2"
    shift 2
    "$cli" "$@" >"$work/out" 2>"$work/err"
    local code=$?
    [ "$code" -eq 2 ] || fail "$name: exit $code, wanted 2"
    grep -q -- "$pattern" "$work/err" || fail "$name: stderr lacks \"$pattern\": $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "$name: wrote to stdout: $(cat "$work/out")"
}

# A good run: the PNG is whole (chunk CRCs, the inflated scanlines) and shows the level.
if "$cli" terrain 7 --png "$work/level7.png" >"$work/out" 2>"$work/err"; then
    python3 - "$work/level7.png" "$work/out" <<'PY' || fail "level 7 picture: $(cat "$work/out")"
import json, struct, sys, zlib
data = open(sys.argv[1], "rb").read()
info = json.load(open(sys.argv[2]))
assert data[:8] == b"\x89PNG\r\n\x1a\n", "signature"
pos, chunks = 8, {}
while pos < len(data):
    (length,) = struct.unpack(">I", data[pos:pos + 4])
    kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
    (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
    assert zlib.crc32(kind + body) == crc, kind
    chunks.setdefault(kind, b"")
    chunks[kind] += body
    pos += 12 + length
w, h, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
assert (w, h, depth, colour) == (6 * 1024, 512, 8, 6), (w, h, depth, colour)
assert info["Width"] == w and info["Height"] == h and info["Seed"] == 7, info
raw = zlib.decompress(chunks[b"IDAT"])
stride = w * 4 + 1
assert len(raw) == stride * h
def alpha(x, y):  # y from the top of the picture
    return raw[y * stride + 1 + x * 4 + 3]
assert alpha(500, 0) == 0, "the sky over tile 0 is transparent"
assert alpha(10, h - 1) == 255 and alpha(2000, h - 1) == 255, "the bottom row is ground"
assert all(alpha(0, y) == 0 for y in range(h)), "a tile's first column is air"
PY
    [ ! -s "$work/err" ] || fail "good run wrote to stderr: $(cat "$work/err")"
else
    fail "terrain 7: exit $?, stderr: $(cat "$work/err")"
fi

# The desert campaign's picture differs from the main campaign's at the same number.
"$cli" terrain 7 --campaign DesertStrike --png "$work/desert7.png" >/dev/null 2>&1 || fail "desert level 7"
cmp -s "$work/level7.png" "$work/desert7.png" && fail "desert and main level 7 are the same picture"

# The height curve of "level": its summary, repeatable, and different for another campaign.
summary() {
    "$cli" level "$@" | python3 -c '
import json, sys
c = json.load(sys.stdin)["HeightCurve"]
assert c["Length"] == 6144 and len(c["First"]) == 20 and c["First"][0] == 0, c
assert len(c["Sha256"]) == 64 and int(c["Sha256"], 16) >= 0, c
print(c["Sha256"])'
}
a="$(summary 7)" || fail "level 7 height curve"
b="$(summary 7)" || fail "level 7 height curve, again"
c="$(summary 7 --campaign Easy)" || fail "Easy level 7 height curve"
[ -n "$a" ] && [ "$a" = "$b" ] || fail "the same level gave different curves: $a / $b"
[ "$a" != "$c" ] || fail "Normal and Easy level 7 share a curve"
"$cli" level 3 --mode Endless | python3 -c '
import json, sys
assert json.load(sys.stdin)["HeightCurve"] is None' || fail "an Endless run without a clock seed has no known curve"

refuse "level 0" "level number" terrain 0 --png "$work/x.png"
refuse "negative level" "level number" terrain -4 --png "$work/x.png"
refuse "not a number" "level number" terrain seven --png "$work/x.png"
refuse "unwritable path" "cannot write" terrain 7 --png "$work/no/such/dir/x.png"
refuse "a folder as the file" "cannot write" terrain 7 --png "$work"
refuse "no picture named" "--png" terrain 7
refuse "bad campaign" "campaign" terrain 7 --campaign Moon --png "$work/x.png"
[ ! -e "$work/x.png" ] || fail "a refused run left a file behind"

finish_checks
echo "cli_terrain: all checks passed"
