#!/usr/bin/env python3
"""Checks the sound the program wrote through SDL's disk driver (16-bit
signed stereo at 22050 Hz, or at the rate --rate gives: the page's sound
runs at the device's) around two presses of the same track key.

Usage: check_sound.py [--rate <Hz>] <sound.raw> <down1> <up1> <down2> <up2> <next>
<downN> and <upN> are the file's sizes when the key went down and when it
was let go for the two presses; <next> its size when the next key (another
track) went down after the first press. A track key starts its track from
the beginning, so the music after both presses must match (the loudness
envelopes correlate near 1 at some lag no greater than the time the keys
were held, as the program takes the key somewhen in that time), while the
music before the first press, another track, must not; and none of it is
silent."""
import math
import struct
import sys

RATE = 22050  # frames per second unless --rate says otherwise
FRAME = 4  # bytes per stereo frame
STEP = 0.005  # seconds per envelope step
BLOCK = round(RATE * STEP)  # frames per envelope step
SLACK = 0.5  # seconds searched either way beyond the time a key was held
COMPARED = 2.5  # seconds of envelope compared at the best lag
SETTLE = 0.25  # seconds skipped after a key was let go
OVERLAP = 2.0  # seconds that two envelopes must share at any lag tried
SMOOTH = 10  # steps (50 ms) each loudness reading spans


def envelope(path, start_frame, seconds):
    with open(path, "rb") as f:
        f.seek(max(0, start_frame) * FRAME)
        data = f.read((int(seconds * RATE) + (SMOOTH - 1) * BLOCK) * FRAME)
    n = len(data) // FRAME
    s = struct.unpack("<%dh" % (2 * n), data[:n * FRAME])
    m = [s[2 * i] + s[2 * i + 1] for i in range(n)]
    energy = [sum(x * x for x in m[b:b + BLOCK]) for b in range(0, n - BLOCK + 1, BLOCK)]
    # The loudness over SMOOTH blocks at every step: a bass note's own waves
    # would otherwise make the steps of two copies of the same music differ
    # when their block edges fall a fraction of a step apart.
    return [math.sqrt(sum(energy[i:i + SMOOTH]) / (SMOOTH * BLOCK)) / 65536.0
            for i in range(len(energy) - SMOOTH + 1)]


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    num = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    den = math.sqrt(sum((x - ma) ** 2 for x in a) * sum((y - mb) ** 2 for y in b))
    return num / den if den else 0.0


def best_match(a, b, most):
    """The best correlation of a shifted against b by up to `most` steps."""
    best = -1.0
    for lag in range(-most, most + 1):
        x, y = (a[lag:], b) if lag >= 0 else (a, b[-lag:])
        if min(len(x), len(y)) >= int(OVERLAP * RATE) // BLOCK:
            best = max(best, correlation(x, y))
    return best


def main():
    global RATE, BLOCK
    args = sys.argv[1:]
    if args[:1] == ["--rate"]:
        RATE = int(args[1])
        BLOCK = round(RATE * STEP)
        args = args[2:]
    path = args[0]
    down1, up1, down2, up2, after = (int(a) // FRAME for a in args[1:6])
    held = max(up1 - down1, up2 - down2) / RATE
    lag = SLACK + held
    most = int(lag * RATE) // BLOCK
    span = COMPARED + lag
    before = envelope(path, down1 - 3 * RATE, COMPARED)
    after_first = envelope(path, up1 + int(SETTLE * RATE),
                           min(span, (after - up1) / RATE - SETTLE))
    after_second = envelope(path, up2 + int(SETTLE * RATE), span)
    print(f"keys held for up to {held:.2f} s of sound: lags up to {lag:.2f} s searched")
    for name, env, need in (("before", before, COMPARED), ("after the first press", after_first, span),
                            ("after the second press", after_second, span)):
        if len(env) < int(need * RATE) // BLOCK - 1:
            sys.exit(f"too little sound written {name}: {len(env) * BLOCK / RATE:.2f} s, {need:.2f} s needed")
        level = max(env)
        print(f"loudest 5 ms {name}: {level:.4f}")
        if level < 0.01:
            sys.exit(f"silent {name}")
    same = best_match(after_second, after_first, most)
    changed = best_match(before, after_first, most)
    print(f"after one press vs after the other: {same:.3f}; before vs after: {changed:.3f}")
    if same < 0.9:
        sys.exit("the key did not start its track from the beginning")
    if changed > same - 0.15:
        sys.exit("the music did not change after the key")


if __name__ == "__main__":
    main()
