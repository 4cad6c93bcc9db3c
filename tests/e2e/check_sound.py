#!/usr/bin/env python3
"""Checks the sound the program wrote through SDL's disk driver (16-bit
signed stereo at 22050 Hz) around two presses of the same track key.

Usage: check_sound.py <sound.raw> <first> <second>
<first> and <second> are the file's sizes just before each press. A track
key starts its track from the beginning, so the music after both presses
must match (the loudness envelopes correlate near 1 at some small lag),
while the music before the first press, another track, must not; and none
of it is silent."""
import math
import struct
import sys

RATE = 22050
FRAME = 4  # bytes per stereo frame
BLOCK = 110  # frames per envelope step, 5 ms
LAG = 100  # envelope steps searched either way, 0.5 s


def envelope(path, start_frame, seconds):
    with open(path, "rb") as f:
        f.seek(max(0, start_frame) * FRAME)
        data = f.read(int(seconds * RATE) * FRAME)
    n = len(data) // FRAME
    s = struct.unpack("<%dh" % (2 * n), data[:n * FRAME])
    m = [s[2 * i] + s[2 * i + 1] for i in range(n)]
    return [math.sqrt(sum(x * x for x in m[b:b + BLOCK]) / BLOCK) / 65536.0
            for b in range(0, n - BLOCK + 1, BLOCK)]


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    num = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    den = math.sqrt(sum((x - ma) ** 2 for x in a) * sum((y - mb) ** 2 for y in b))
    return num / den if den else 0.0


def best_match(a, b):
    """The best correlation of a shifted against b by up to LAG steps."""
    best = -1.0
    for lag in range(-LAG, LAG + 1):
        x, y = (a[lag:], b) if lag >= 0 else (a, b[-lag:])
        best = max(best, correlation(x, y))
    return best


def main():
    path = sys.argv[1]
    first, second = int(sys.argv[2]) // FRAME, int(sys.argv[3]) // FRAME
    before = envelope(path, first - 3 * RATE, 2.5)
    after_first = envelope(path, first + RATE // 4, 2.5)
    after_second = envelope(path, second + RATE // 4, 2.5)
    for name, env in (("before", before), ("after the first press", after_first),
                      ("after the second press", after_second)):
        if len(env) < 200:
            sys.exit(f"too little sound written {name}")
        level = max(env)
        print(f"loudest 5 ms {name}: {level:.4f}")
        if level < 0.01:
            sys.exit(f"silent {name}")
    same = best_match(after_second, after_first)
    changed = best_match(before, after_first)
    print(f"track start vs track start: {same:.3f}; before vs after: {changed:.3f}")
    if same < 0.9:
        sys.exit("the key did not start its track from the beginning")
    if changed > same - 0.15:
        sys.exit("the music did not change after the key")


if __name__ == "__main__":
    main()
