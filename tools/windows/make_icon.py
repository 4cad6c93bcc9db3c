#!/usr/bin/env python3
"""Writes the program's Windows icon (.ico, 16, 32, 48 and 64 pixels) from a
committed palette BMP of the intro's art, its key colour made transparent.
The picture is centred on a square and scaled by nearest neighbour, so the
pixel art stays crisp at every size.

    make_icon.py <picture.bmp> <key r,g,b> <out.ico>
"""
import struct
import sys

SIZES = (16, 32, 48, 64)  # pixels, the sizes Explorer and the taskbar ask for


def read_palette_bmp(path):
    """(width, height, rows of (r, g, b) top-down) of a 1/4/8-bit BMP."""
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP")
    offset = struct.unpack_from("<I", data, 10)[0]
    header_size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if bits not in (1, 4, 8) or compression != 0:
        raise ValueError(f"{path}: only uncompressed palette BMPs ({bits} bits)")
    colours = struct.unpack_from("<I", data, 46)[0] or (1 << bits)
    table = 14 + header_size
    palette = [(data[table + 4 * i + 2], data[table + 4 * i + 1], data[table + 4 * i]) for i in range(colours)]
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(abs(height)):
        row_start = offset + stride * (abs(height) - 1 - y if height > 0 else y)
        row = []
        for x in range(width):
            bit = x * bits
            byte = data[row_start + bit // 8]
            index = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1)
            row.append(palette[index])
        rows.append(row)
    return width, abs(height), rows


def icon_image(width, height, rows, key, size):
    """One icon entry: a 32-bit BGRA DIB (bottom-up) with its AND mask."""
    side = max(width, height)
    left, top = (side - width) // 2, (side - height) // 2
    pixels = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        mask_row = bytearray(mask_stride)
        sy = y * side // size - top
        for x in range(size):
            sx = x * side // size - left
            colour = rows[sy][sx] if 0 <= sx < width and 0 <= sy < height else key
            if colour == key:
                pixels += b"\0\0\0\0"
                mask_row[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = colour
                pixels += bytes((b, g, r, 255))
        mask += mask_row
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    width, height, rows = read_palette_bmp(sys.argv[1])
    key = tuple(int(c) for c in sys.argv[2].split(","))
    images = [icon_image(width, height, rows, key, size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(SIZES, images):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(sys.argv[3], "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main()
