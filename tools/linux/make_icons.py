#!/usr/bin/env python3
"""Writes the program's icon for the desktop's icon theme: one square RGBA
PNG per size, <out-dir>/<size>x<size>/apps/<name>.png, from a committed
palette BMP of the intro's art, its key colour made transparent.

Where a size holds the picture at least once, the picture is enlarged by
the largest whole number that fits and centred on a transparent square, so
every pixel of the art stays a crisp square. Smaller sizes take the
picture, centred on a square, by nearest neighbour.

    make_icons.py <picture.bmp> <key r,g,b> <name> <out-dir> <size>...
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows"))
from make_icon import read_palette_bmp  # noqa: E402  (the one BMP reader, shared with the .ico)

TRANSPARENT = (0, 0, 0, 0)


def icon_pixels(width, height, rows, key, size):
    """size x size RGBA rows of the picture."""
    side = max(width, height)
    if size >= side:
        factor = size // side
        left, top = (size - factor * width) // 2, (size - factor * height) // 2

        def source(x, y):
            return (x - left) // factor if x >= left else -1, (y - top) // factor if y >= top else -1
    else:
        left, top = (side - width) // 2, (side - height) // 2

        def source(x, y):
            return x * side // size - left, y * side // size - top
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            sx, sy = source(x, y)
            colour = rows[sy][sx] if 0 <= sx < width and 0 <= sy < height else key
            row.append(TRANSPARENT if colour == key else (*colour, 255))
        out.append(row)
    return out


def png(rows):
    """A PNG file (8-bit RGBA, or RGB where the pixels have three channels; no
    ancillary chunks, so the same every time)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    colour_type = 6 if len(rows[0][0]) == 4 else 2
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    picture, key_text, name, out_dir = sys.argv[1:5]
    width, height, rows = read_palette_bmp(picture)
    key = tuple(int(c) for c in key_text.split(","))
    for size in (int(s) for s in sys.argv[5:]):
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(icon_pixels(width, height, rows, key, size)))


if __name__ == "__main__":
    main()
