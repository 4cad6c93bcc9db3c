#!/usr/bin/env bash
# How long the program takes from launch to its setup dialog on the screen,
# beside a minimal SDL2 + FLTK program measured the same way: under Xvfb
# with a window manager, the time from starting the process to the
# MapNotify of the dialog's frame (the window manager's own event, read
# from `xev -root`), over several runs each; medians.
# Usage: tools/measure_start.sh <mini-intro> <start-probe-minimal> [runs]
program=$(realpath "$1")
probe=$(realpath "$2")
runs=${3:-15}
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_display

cp "$(dirname "$program")"/qzmus*.xm "$work"/ 2>/dev/null || true
python3 - "$program" "$probe" "$runs" "$work" <<'PY'
import os, select, statistics, subprocess, sys, time
program, probe, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
env = dict(os.environ, SDL_AUDIODRIVER="dummy")

def launch_to_map(path):
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                           stdout=subprocess.PIPE)
    time.sleep(1.0)  # xev listens (generous: the machine may be busy)
    start = time.monotonic()
    proc = subprocess.Popen([path], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    deadline = start + 30
    seen = b""
    while mapped is None and time.monotonic() < deadline:
        # Raw reads: a buffered reader could hold the line select() no longer reports.
        ready, _, _ = select.select([xev.stdout], [], [], 0.5)
        if ready:
            seen += os.read(xev.stdout.fileno(), 65536)
            if b"\nMapNotify" in b"\n" + seen:
                mapped = time.monotonic() - start
    proc.kill()  # SDL turns SIGTERM into a quit event, which nobody reads while the dialog is up
    proc.wait()
    xev.terminate()
    xev.wait()
    time.sleep(0.3)
    if mapped is None:
        sys.exit(f"{path}: no window was mapped within 30 s")
    return mapped

times = {"mini-intro": [], "minimal SDL2 + FLTK": []}
for _ in range(runs):  # interleaved, so both meet the same load
    times["mini-intro"].append(launch_to_map(program))
    times["minimal SDL2 + FLTK"].append(launch_to_map(probe))
medians = {name: statistics.median(t) for name, t in times.items()}
for name, t in times.items():
    print(f"{name}: median {medians[name] * 1000:.0f} ms over {len(t)} runs "
          f"(min {min(t) * 1000:.0f}, max {max(t) * 1000:.0f})")
print(f"ratio: {medians['mini-intro'] / medians['minimal SDL2 + FLTK']:.2f}")
PY
