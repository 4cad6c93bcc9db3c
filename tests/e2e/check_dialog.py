#!/usr/bin/env python3
"""Checks a screenshot of the setup dialog's client area, enlarged `factor`
times on a dense display. Usage: check_dialog.py <dialog.ppm> <factor> <banner.ppm>

The client area is 210 x 193 times the factor; the banner stands at (8, 8)
times the factor, each of its pixels a uniform factor x factor square of its
own colour (sharp); each button's caption is written inside the button,
whole, in letters that grew with the factor. Exits 1 with the reason
otherwise."""
import sys

from check_frame import read_ppm

CLIENT = (210, 193)
BANNER_AT = (8, 8)
# The buttons' places at 96 dpi: left, top, width, height.
BUTTONS = {"Start": (8, 160, 89, 25), "Cancel": (112, 160, 91, 25)}
# FLTK draws the button's edge and its focus box at fixed distances from
# its border, whatever the letters' size: the caption lies inside these.
EDGE = 5  # pixels
# A caption's letters (capital and descender) are at least this tall at 96 dpi.
LETTER_HEIGHT = 8  # pixels


def dark(rgb):
    return sum(rgb) < 450


def check(picture, factor, banner):
    w, h, at = picture
    want = (CLIENT[0] * factor, CLIENT[1] * factor)
    if (w, h) != want:
        return f"client area {w}x{h}, not {want[0]}x{want[1]}"
    bw, bh, pixel = banner
    bx, by = BANNER_AT[0] * factor, BANNER_AT[1] * factor
    wrong = sum(1 for y in range(bh * factor) for x in range(bw * factor)
                if at(bx + x, by + y) != pixel(x // factor, y // factor))
    if wrong:
        return f"{wrong} pixels of the banner differ from it enlarged {factor} times (blurred or moved)"
    for name, (left, top, width, height) in BUTTONS.items():
        x0, y0 = left * factor + EDGE, top * factor + EDGE
        x1, y1 = (left + width) * factor - EDGE, (top + height) * factor - EDGE
        ink = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if dark(at(x, y))]
        if not ink:
            return f"the {name} button shows no caption"
        xs, ys = [x for x, _ in ink], [y for _, y in ink]
        if min(xs) == x0 or max(xs) == x1 - 1 or min(ys) == y0 or max(ys) == y1 - 1:
            return f"the {name} button's caption reaches its edge (cut off?)"
        if max(ys) - min(ys) + 1 < LETTER_HEIGHT * factor:
            return (f"the {name} button's caption is {max(ys) - min(ys) + 1} pixels tall, "
                    f"short of {LETTER_HEIGHT * factor}: its letters did not grow")
    return None


def main():
    why = check(read_ppm(sys.argv[1]), int(sys.argv[2]), read_ppm(sys.argv[3]))
    if why:
        sys.exit(why)


if __name__ == "__main__":
    main()
