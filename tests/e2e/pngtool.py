"""Reads the game's PNG screenshots for the whole-program tests: python3 pngtool.py FILE CHECK...

Checks: size=WxH, colours=N (at least N distinct colours), sky-top (bluish top row centre),
ground-bottom (not bluish bottom row centre). Exits 1 naming the first check that fails."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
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
        raise ValueError("PNG without a header")
    width, height, depth, colour_type, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError("unexpected PNG layout (depth %d, colour type %d)" % (depth, colour_type))
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], (previous[i - channels] if i >= channels else 0)
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else (up if pb <= pc else corner))) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main(argv):
    width, height, channels, rows = read_png(argv[1])

    def rgb(x, y):
        return tuple(rows[y][x * channels:x * channels + 3])

    def bluish(c):
        return c[2] > c[0] + 40 and c[2] > c[1]

    for check in argv[2:]:
        name, _, value = check.partition("=")
        if name == "size":
            want = tuple(int(v) for v in value.split("x"))
            ok = (width, height) == want
        elif name == "colours":
            seen = set()
            for row in rows:
                for x in range(0, len(row), channels):
                    seen.add(row[x:x + channels])
                if len(seen) >= int(value):
                    break
            ok = len(seen) >= int(value)
        elif name == "sky-top":
            ok = bluish(rgb(width // 2, 2))
        elif name == "ground-bottom":
            ok = not bluish(rgb(width // 2, height - 2))
        else:
            raise ValueError("unknown check " + check)
        if not ok:
            print("FAIL: %s (%dx%d picture)" % (check, width, height), file=sys.stderr)
            return 1
    print("%s: %dx%d, %s" % (argv[1], width, height, " ".join(argv[2:])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
