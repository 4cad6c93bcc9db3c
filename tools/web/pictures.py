#!/usr/bin/env python3
"""The page's pictures, made when the page is packed, every pixel a crisp
square:

    pictures.py banner <picture.bmp> <out.png>
        a palette BMP of the intro's art as a PNG (smaller, and shown by
        every browser);
    pictures.py icon <picture.bmp> <key r,g,b> <out.png> <size> <inner>
        the art on an opaque black square of `size`, enlarged by the largest
        whole number that fits in `inner` (a maskable icon keeps its art in
        the middle 80 %, which any mask leaves);
    pictures.py preview <frame.png> <out.png> <width> <height>
        a frame the offscreen run drew, enlarged by the largest whole number
        that fits and centred on black: the picture a shared link shows.
"""
import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "windows"), os.path.join(here, "..", "linux")]
from make_icon import read_palette_bmp  # noqa: E402  (the one BMP reader)
from make_icons import png  # noqa: E402  (the one PNG writer)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB PNG, not interlaced."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 2, 0):
                raise ValueError(f"{path}: only 8-bit RGB PNGs without interlace")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride, rows, previous = 3 * width, [], bytearray(3 * width)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = previous[x]
            c = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, 3)])
        previous = line
    return width, height, rows


def enlarged_on_black(width, height, rows, out_width, out_height):
    factor = max(1, min(out_width // width, out_height // height))
    left, top = (out_width - factor * width) // 2, (out_height - factor * height) // 2
    black = (0, 0, 0)
    out = []
    for y in range(out_height):
        sy = (y - top) // factor if y >= top else -1
        if not 0 <= sy < height:
            out.append([black] * out_width)
            continue
        row = rows[sy]
        out.append([row[(x - left) // factor] if left <= x < left + factor * width else black
                    for x in range(out_width)])
    return out


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "banner":
        _, rows = read_palette_bmp(sys.argv[2])[1:]
        picture = png(rows)
    elif len(sys.argv) == 7 and sys.argv[1] == "icon":
        width, height, rows = read_palette_bmp(sys.argv[2])
        key = tuple(int(c) for c in sys.argv[3].split(","))
        size, inner = int(sys.argv[5]), int(sys.argv[6])
        factor = max(1, min(inner // width, inner // height))
        art = enlarged_on_black(width, height, [[(0, 0, 0) if c == key else c for c in row] for row in rows],
                                factor * width, factor * height)
        picture = png(enlarged_on_black(factor * width, factor * height, art, size, size))
        sys.argv[3] = sys.argv[4]
    elif len(sys.argv) == 6 and sys.argv[1] == "preview":
        width, height, rows = read_png(sys.argv[2])
        picture = png(enlarged_on_black(width, height, rows, int(sys.argv[4]), int(sys.argv[5])))
    else:
        sys.exit(__doc__)
    with open(sys.argv[3], "wb") as f:
        f.write(picture)


if __name__ == "__main__":
    main()
