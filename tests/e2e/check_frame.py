#!/usr/bin/env python3
"""Checks a screenshot of the intro's 320 x 240 client area against what a
scene must show. Usage: check_frame.py <scene> <picture.ppm> [<zero-glyph.ppm>]
       check_frame.py player <picture.ppm> <x> <y> <player.ppm>
       check_frame.py watch <window-id> <zero-glyph.ppm> <timeout-seconds>
       check_frame.py scaled <scene|any> <picture.ppm> <factor> <zero-glyph.ppm>

Reads binary PPM (ImageMagick converts the screenshot). Exits 1 with a
reason when the picture does not show the scene. In scene 3 it exits 3 when
all is right but the score "0" is hidden (a gift flies through the score's
corner now and then): take another screenshot then.

"watch" takes screenshots of the window one after another and waits for
scenes 0, 1, 2 and 3 to show in that order, each within the timeout, from
one process: on a busy machine starting a checker for every screenshot
takes longer than a scene's steadiest seconds last.

"scaled" reads a screenshot that shows the frame enlarged `factor` times
(full screen, or a window on a dense display): the enlarged frame centred,
black around it, every pixel of the frame a uniform factor x factor square
(nothing blurred or in between at the edges of its shapes), and the frame
itself showing the scene ("any": one of scenes 0 to 3)."""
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
    """(width, height, at) where at(x, y) is the pixel's (r, g, b)."""
    w, h, px = parse_ppm_bytes(data, path)
    return w, h, lambda x, y: tuple(px[(y * w + x) * 3:(y * w + x) * 3 + 3])


def parse_ppm_bytes(data, path):
    """(width, height, pixels): the pixels row by row, three bytes each."""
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
    return w, h, data[pos:pos + w * h * 3]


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


def reduce_scaled(picture, factor):
    """The 320 x 240 frame shown `factor` times enlarged in the centre of
    picture (w, h, pixels), as (w, h, at); raises WrongFrame unless the rest
    is black and each frame pixel is a uniform factor x factor square."""
    w, h, px = picture
    fw, fh = 320, 240
    left, top = (w - fw * factor) // 2, (h - fh * factor) // 2
    if left < 0 or top < 0:
        raise WrongFrame(f"a {w}x{h} picture cannot hold the frame {factor} times enlarged")
    rows = [px[y * 3 * w:(y + 1) * 3 * w] for y in range(h)]
    black = bytes(3 * w)
    for y in list(range(top)) + list(range(top + fh * factor, h)):
        if rows[y] != black:
            raise WrongFrame(f"row {y}, outside the enlarged frame, is not black")
    margin_left, margin_right = bytes(3 * left), bytes(3 * (w - left - fw * factor))
    frame = bytearray()
    for fy in range(fh):
        first = rows[top + fy * factor]
        for dy in range(1, factor):
            if rows[top + fy * factor + dy] != first:
                raise WrongFrame(f"frame row {fy}: its {factor} screen rows differ (blurred or not square)")
        if first[:3 * left] != margin_left or first[3 * (left + fw * factor):] != margin_right:
            raise WrongFrame(f"frame row {fy}: the black margins beside it are not black")
        for fx in range(fw):
            start = 3 * (left + fx * factor)
            pixel = first[start:start + 3]
            if first[start:start + 3 * factor] != pixel * factor:
                raise WrongFrame(f"frame pixel ({fx},{fy}) is not a uniform {factor}x{factor} square "
                                 "(blurred or not square)")
            frame += pixel
    frame = bytes(frame)
    return fw, fh, lambda x, y: tuple(frame[(y * fw + x) * 3:(y * fw + x) * 3 + 3])


def check_scaled(scene, picture, factor, zero):
    """Raises WrongFrame unless picture (w, h, pixels) shows the frame
    enlarged `factor` times, sharp and square, with scene on it (None: any
    of 0 to 3)."""
    frame = reduce_scaled(picture, factor)
    _, _, at = frame
    # Uniform squares prove sharpness only where neighbouring pixels differ.
    edges = sum(1 for y in range(240) for x in range(319)
                if max(abs(a - b) for a, b in zip(at(x, y), at(x + 1, y))) >= 64)
    if edges < 100:
        raise WrongFrame(f"only {edges} sharp edges in the frame: too little on it to judge its pixels")
    reasons = []
    for s in ([scene] if scene is not None else range(4)):
        try:
            check_scene(s, frame, zero)
            return
        except ZeroHidden:
            return
        except WrongFrame as why:
            reasons.append(f"scene {s}: {why}")
    raise WrongFrame("; ".join(reasons))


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
    if sys.argv[1] == "scaled":
        scene = None if sys.argv[2] == "any" else int(sys.argv[2])
        try:
            with open(sys.argv[3], "rb") as f:
                picture = parse_ppm_bytes(f.read(), sys.argv[3])
            check_scaled(scene, picture, int(sys.argv[4]), read_ppm(sys.argv[5]))
        except WrongFrame as why:
            sys.exit(str(why))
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
