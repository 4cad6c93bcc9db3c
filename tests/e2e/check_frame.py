#!/usr/bin/env python3
"""Checks a screenshot of the intro's 320 x 240 client area against what a
scene must show. Usage: check_frame.py <scene> <picture.ppm> [<zero-glyph.ppm>]
       check_frame.py player <picture.ppm> <x> <y> <player.ppm>
       check_frame.py watch <window-id> <zero-glyph.ppm> <timeout-seconds>

Reads binary PPM (ImageMagick converts the screenshot). Exits 1 with a
reason when the picture does not show the scene. In scene 3 it exits 3 when
all is right but the score "0" is hidden (a gift flies through the score's
corner now and then): take another screenshot then.

"watch" takes screenshots of the window one after another and waits for
scenes 0, 1, 2 and 3 to show in that order, each within the timeout, from
one process: on a busy machine starting a checker for every screenshot
takes longer than a scene's steadiest seconds last."""
import subprocess
import sys
import time


class WrongFrame(Exception):
    """The picture does not show what it must; the message says why."""


class ZeroHidden(Exception):
    """Scene 3 is right but its score 0 is covered."""


def read_ppm(path):
    with open(path, "rb") as f:
        return parse_ppm(f.read(), path)


def parse_ppm(data, path):
    fields, pos = [], 0
    while len(fields) < 4:
        if pos >= len(data):
            raise WrongFrame(f"{path}: not a PPM picture")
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


def check_scene(scene, picture, zero):
    """Raises WrongFrame or ZeroHidden unless picture (w, h, at) shows scene;
    zero is the score glyph (w, h, at)."""
    w, h, at = picture
    if (w, h) != (320, 240):
        raise WrongFrame(f"client area is {w}x{h}, not 320x240")

    def count_lit(x0, y0, x1, y1):
        return sum(lit(at(x, y)) for y in range(y0, y1) for x in range(x0, x1))

    def only_inside(left, top, width, height):
        inside = count_lit(left, top, left + width, top + height)
        outside = count_lit(0, 0, w, h) - inside
        if outside:
            raise WrongFrame(f"{outside} lit pixels outside ({left},{top},{width},{height})")
        if inside < width * height // 4:
            raise WrongFrame(f"only {inside} lit pixels inside ({left},{top},{width},{height})")

    if scene == 0:
        only_inside(0, 40, 320, 160)
    elif scene == 1:
        only_inside(55, 105, 210, 30)
    elif scene == 2:
        for x, y in ((0, 0), (319, 0), (0, 239), (319, 239)):
            if at(x, y) == (0, 0, 0):
                raise WrongFrame(f"the spiral does not reach the corner ({x},{y})")
    elif scene == 3:
        # Sky and mountains fill the top 180 rows: no black column or row.
        for y in range(0, 180, 6):
            if not any(at(x, y) != (0, 0, 0) for x in range(0, 320, 4)):
                raise WrongFrame(f"row {y} of the backdrop is black")
        for x in range(0, 320, 5):
            if all(at(x, y) == (0, 0, 0) for y in range(0, 180)):
                raise WrongFrame(f"column {x} of the backdrop is black")
        if count_lit(0, 236, 320, 240) < 320 * 4 // 2:
            raise WrongFrame("the grass does not reach the bottom edge")
        # The score 0: the glyph exactly in the last digit cell, at (287, 4).
        gw, gh, glyph = zero
        key = (76, 38, 108)
        for y in range(gh):
            for x in range(gw):
                if glyph(x, y) != key and glyph(x, y) != at(287 + x, 4 + y):
                    raise ZeroHidden(f"score cell differs from the 0 glyph at ({287 + x},{4 + y})")
    else:
        raise WrongFrame(f"unknown scene {scene}")


def screenshot(window):
    shot = subprocess.run(["import", "-window", window, "-depth", "8", "-type", "TrueColor", "ppm:-"],
                          capture_output=True, check=False)
    if shot.returncode != 0:
        raise WrongFrame("no screenshot: " + shot.stderr.decode(errors="replace").strip())
    return parse_ppm(shot.stdout, "the screenshot")


def watch(window, zero, timeout):
    """Scenes 0 to 3 in order. Scene 3 counts once its score 0 is seen; the
    next two screenshots must show its backdrop too (the 0 may be hidden)."""
    for scene in range(4):
        deadline = time.monotonic() + timeout
        while True:
            try:
                check_scene(scene, screenshot(window), zero)
                break
            except (WrongFrame, ZeroHidden) as why:
                if time.monotonic() > deadline:
                    sys.exit(f"scene {scene} did not show within {timeout} s: {why}")
            time.sleep(0.05)
        print(f"ok: scene {scene}", flush=True)
    for _ in range(2):
        time.sleep(0.5)
        try:
            check_scene(3, screenshot(window), zero)
        except ZeroHidden:
            pass
        except WrongFrame as why:
            sys.exit(f"scene 3 broke after it had come: {why}")


def main():
    if sys.argv[1] == "player":
        check_player(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
        return
    if sys.argv[1] == "watch":
        watch(sys.argv[2], read_ppm(sys.argv[3]), float(sys.argv[4]))
        return
    zero = read_ppm(sys.argv[3]) if len(sys.argv) > 3 else None
    try:
        check_scene(int(sys.argv[1]), read_ppm(sys.argv[2]), zero)
    except ZeroHidden as why:
        print(why)
        sys.exit(3)
    except WrongFrame as why:
        sys.exit(str(why))


if __name__ == "__main__":
    main()
