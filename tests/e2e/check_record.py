#!/usr/bin/env python3
"""Checks a video written by `mini-intro --record` against the intro drawn
and mixed headless by `render-frames --timeline` for the same seconds.

  check_record.py probe <video> <width> <height> <frames>
      one H.264 stream (yuv420p, 60 fps, the size and frame count given) and
      one AAC stream (48 kHz stereo) as long as the pictures; the index
      (moov) before the media data, for players that stream.
  check_record.py frames <video> <reference-dir> <scale> <frame>...
      each chosen frame (counted from 1), scaled back down by taking the
      middle of each pixel block, against frame-<n>.ppm: PSNR >= 35 dB.
  check_record.py sound <video> <reference-dir>
      the loudness envelope of the decoded sound against sound.raw (16-bit
      stereo at 48 kHz): correlation >= 0.99 at no lag.

The reference is drawn and mixed by the very run the recorder encodes (the
two programs share it, and a unit test holds two such runs to be the same
bit for bit), so what differs is only what the encoders lose: yuv420p's
halved colour resolution on the spiral's fine detail costs the most (about
35.5 dB there, 40 to 50 dB elsewhere); AAC keeps the envelope (1.000)."""
import array
import json
import math
import subprocess
import sys

RATE = 48000
FPS = 60
MIN_PSNR = 35.0
MIN_CORRELATION = 0.99
BLOCK = 480  # frames per envelope step, 10 ms
MAX_LAG = 2  # envelope steps either way


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run(args):
    result = subprocess.run(args, capture_output=True, check=False)
    if result.returncode != 0:
        fail("%s failed: %s" % (args[0], result.stderr.decode(errors="replace")))
    return result.stdout


def top_level_boxes(path):
    names = []
    with open(path, "rb") as f:
        while True:
            head = f.read(8)
            if len(head) < 8:
                return names
            size = int.from_bytes(head[:4], "big")
            names.append(head[4:].decode("latin-1"))
            if size == 1:
                size = int.from_bytes(f.read(8), "big") - 8
            elif size == 0:
                return names
            f.seek(size - 8, 1)


def probe(video, width, height, frames):
    info = json.loads(run(["ffprobe", "-v", "error", "-count_packets", "-show_streams", "-of", "json", video]))
    streams = info["streams"]
    kinds = sorted(s["codec_type"] for s in streams)
    if kinds != ["audio", "video"]:
        fail("streams %s, wanted one audio and one video" % kinds)
    v = next(s for s in streams if s["codec_type"] == "video")
    a = next(s for s in streams if s["codec_type"] == "audio")
    got = (v["codec_name"], v["pix_fmt"], v["width"], v["height"], v["r_frame_rate"], int(v["nb_read_packets"]))
    want = ("h264", "yuv420p", int(width), int(height), "%d/1" % FPS, int(frames))
    if got != want:
        fail("picture stream %s, wanted %s" % (got, want))
    got = (a["codec_name"], int(a["sample_rate"]), a["channels"])
    if got != ("aac", RATE, 2):
        fail("sound stream %s, wanted aac at %d Hz in stereo" % (got, RATE))
    picture, sound = float(v["duration"]), float(a["duration"])
    if abs(picture - sound) > 0.05:
        fail("pictures last %.3f s but the sound %.3f s" % (picture, sound))
    boxes = top_level_boxes(video)
    if "moov" not in boxes or "mdat" not in boxes or boxes.index("moov") > boxes.index("mdat"):
        fail("the index does not come first: boxes %s" % boxes)
    print("probe: %s x %s, %s frames, %.3f s of pictures and %.3f s of sound, boxes %s"
          % (width, height, frames, picture, sound, boxes))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("%s is no 8-bit PPM" % path)
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def psnr(a, b):
    total = sum((x - y) * (x - y) for x, y in zip(a, b))
    if total == 0:
        return float("inf")
    return 10 * math.log10(255.0 * 255.0 * len(a) / total)


def frames(video, reference, scale, chosen):
    scale = int(scale)
    numbers = [int(n) for n in chosen]
    width, height, _ = read_ppm("%s/frame-%d.ppm" % (reference, numbers[0]))
    big_w, big_h = width * scale, height * scale
    select = "+".join("eq(n\\,%d)" % (n - 1) for n in numbers)
    raw = run(["ffmpeg", "-v", "error", "-i", video, "-vf", "select=" + select, "-vsync", "0",
               "-f", "rawvideo", "-pix_fmt", "rgb24", "-"])
    size = big_w * big_h * 3
    if len(raw) != size * len(numbers):
        fail("decoded %d bytes for %d frames of %d x %d" % (len(raw), len(numbers), big_w, big_h))
    middle = scale // 2
    worst = float("inf")
    for i, n in enumerate(sorted(numbers)):
        picture = raw[i * size:(i + 1) * size]
        small = bytearray()
        for y in range(height):
            row = (y * scale + middle) * big_w
            for x in range(width):
                p = (row + x * scale + middle) * 3
                small += picture[p:p + 3]
        w, h, expected = read_ppm("%s/frame-%d.ppm" % (reference, n))
        value = psnr(small, expected[:w * h * 3])
        bias = [sum(small[c::3]) / (w * h) - sum(expected[c:w * h * 3:3]) / (w * h) for c in range(3)]
        print("frame %d: PSNR %.1f dB (mean difference R %+.1f G %+.1f B %+.1f)" % (n, value, *bias))
        worst = min(worst, value)
    if worst < MIN_PSNR:
        fail("frames differ from the intro's own: PSNR down to %.1f dB, wanted %.0f" % (worst, MIN_PSNR))


def envelope(data):
    s = array.array("h")
    s.frombytes(data[:len(data) // 4 * 4])
    if sys.byteorder != "little":
        s.byteswap()
    out = []
    for b in range(0, len(s) // 2 - BLOCK + 1, BLOCK):
        chunk = s[2 * b:2 * (b + BLOCK)]
        out.append(math.sqrt(sum(x * x for x in chunk) / len(chunk)))
    return out


def correlation(a, b):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = sum((x - ma) ** 2 for x in a)
    vb = sum((y - mb) ** 2 for y in b)
    return cov / math.sqrt(va * vb) if va > 0 and vb > 0 else 0.0


def sound(video, reference):
    decoded = envelope(run(["ffmpeg", "-v", "error", "-i", video, "-map", "0:a", "-f", "s16le",
                            "-ac", "2", "-ar", str(RATE), "-"]))
    with open("%s/sound.raw" % reference, "rb") as f:
        expected = envelope(f.read())
    if max(expected, default=0) < 100:
        fail("the reference is silent")
    best = max(range(-MAX_LAG, MAX_LAG + 1),
               key=lambda lag: correlation(decoded[max(lag, 0):], expected[max(-lag, 0):]))
    value = correlation(decoded[max(best, 0):], expected[max(-best, 0):])
    print("sound: envelope correlation %.3f at a lag of %d ms over %.1f s"
          % (value, best * BLOCK * 1000 // RATE, len(expected) * BLOCK / RATE))
    if value < MIN_CORRELATION or best != 0:
        fail("the recorded sound is not the intro's: correlation %.3f at a lag of %d ms" % (value, best * 10))


if __name__ == "__main__":
    commands = {"probe": probe, "frames": lambda v, r, s, *n: frames(v, r, s, n), "sound": sound}
    if len(sys.argv) < 3 or sys.argv[1] not in commands:
        fail(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])
