#!/usr/bin/env python3
"""Checks a screenshot of the intro's 320 x 240 client area against what a
scene must show. Usage: check_frame.py <scene> <picture.ppm> [<zero-glyph.ppm>]
       check_frame.py player <picture.ppm> <x> <y> <player.ppm>

Reads binary PPM (ImageMagick converts the screenshot). Exits 1 with a
reason when the picture does not show the scene. In scene 3 it exits 3 when
all is right but the score "0" is hidden (a gift flies through the score's
corner now and then): take another screenshot then."""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        if pos >= len(data):
            sys.exit(f"{path}: not a PPM picture")
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    assert fields[0] == b"P6" and fields[3] == b"255", "binary 8-bit PPM expected"
    w, h = int(fields[1]), int(fields[2])
    px = data[pos:pos + w * h * 3]
    return w, h, lambda x, y: tuple(px[(y * w + x) * 3:(y * w + x) * 3 + 3])


def lit(rgb):
    return max(rgb) > 24


def check_player(path, left, top, sprite_path):
    """The Player's picture stands exactly at (left, top); the rocket drawn
    over its rows 40 to 57 is left out."""
    _, _, at = read_ppm(path)
    sw, sh, sprite = read_ppm(sprite_path)
    key = (226, 0, 127)
    wrong = sum(1 for y in range(sh) if not 40 <= y < 58 for x in range(sw)
                if sprite(x, y) != key and sprite(x, y) != at(left + x, top + y))
    if wrong:
        sys.exit(f"{wrong} pixels of the Player differ at ({left},{top})")


def main():
    if sys.argv[1] == "player":
        check_player(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
        return
    scene, path = int(sys.argv[1]), sys.argv[2]
    w, h, at = read_ppm(path)
    if (w, h) != (320, 240):
        sys.exit(f"client area is {w}x{h}, not 320x240")

    def count_lit(x0, y0, x1, y1):
        return sum(lit(at(x, y)) for y in range(y0, y1) for x in range(x0, x1))

    def only_inside(left, top, width, height):
        inside = count_lit(left, top, left + width, top + height)
        outside = count_lit(0, 0, w, h) - inside
        if outside:
            sys.exit(f"{outside} lit pixels outside ({left},{top},{width},{height})")
        if inside < width * height // 4:
            sys.exit(f"only {inside} lit pixels inside ({left},{top},{width},{height})")

    if scene == 0:
        only_inside(0, 40, 320, 160)
    elif scene == 1:
        only_inside(55, 105, 210, 30)
    elif scene == 2:
        for x, y in ((0, 0), (319, 0), (0, 239), (319, 239)):
            if at(x, y) == (0, 0, 0):
                sys.exit(f"the spiral does not reach the corner ({x},{y})")
    elif scene == 3:
        # Sky and mountains fill the top 180 rows: no black column or row.
        for y in range(0, 180, 6):
            if not any(at(x, y) != (0, 0, 0) for x in range(0, 320, 4)):
                sys.exit(f"row {y} of the backdrop is black")
        for x in range(0, 320, 5):
            if all(at(x, y) == (0, 0, 0) for y in range(0, 180)):
                sys.exit(f"column {x} of the backdrop is black")
        if count_lit(0, 236, 320, 240) < 320 * 4 // 2:
            sys.exit("the grass does not reach the bottom edge")
        # The score 0: the glyph exactly in the last digit cell, at (287, 4).
        gw, gh, glyph = read_ppm(sys.argv[3])
        key = (76, 38, 108)
        for y in range(gh):
            for x in range(gw):
                if glyph(x, y) != key and glyph(x, y) != at(287 + x, 4 + y):
                    print(f"score cell differs from the 0 glyph at ({287 + x},{4 + y})")
                    sys.exit(3)
    else:
        sys.exit(f"unknown scene {scene}")


if __name__ == "__main__":
    main()
