#!/usr/bin/env bash
# How evenly the real program presents its frames: under Xvfb with a window
# manager, Start pressed, then the intervals between presents over 30 seconds
# of the landscape scene, from the SDL backend's present log (INTRO_PRESENT_LOG,
# a diagnostic of the platform layer, off unless set). Xvfb has no vsync and
# reports no refresh rate, so this is the sleeping path at 60 Hz.
# Usage: tools/measure_pacing.sh <mini-intro> [environment assignments...]
program=$(realpath "$1")
shift
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_display

log="$work/presents.log"
start_program SDL_AUDIODRIVER=dummy INTRO_PRESENT_LOG="$log" "$@"
press_start
sleep "$landscape_after"
from=$(wc -l <"$log")
sleep 30
to=$(wc -l <"$log")
xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
xdotool key Escape
wait_exit "$intro_pid" 15 || fail "ESC did not end the program"
python3 - "$log" "$from" "$to" <<'PY'
import statistics, sys
path, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = [line.split() for line in open(path).read().splitlines()[first:last]]
period = 1000 / 60
def report(what, times):
    gaps = sorted((b - a) / 1e6 for a, b in zip(times, times[1:]))
    def pct(p):
        return gaps[min(len(gaps) - 1, round(p / 100 * (len(gaps) - 1)))]
    print(f"{what}: {len(gaps)} intervals (period {period:.3f} ms): "
          f"median {statistics.median(gaps):.3f} ms, 1st percentile {pct(1):.3f} ms, "
          f"99th percentile {pct(99):.3f} ms, min {gaps[0]:.3f}, max {gaps[-1]:.3f}, "
          f"over 1.5x the period: {sum(g > 1.5 * period for g in gaps)}")
# Handed over: when the pacer let each frame go to the renderer. Returned:
# when the present came back, which adds the time the renderer and the
# display server took to put it up (under Xvfb, Mesa's software GL).
report("presents handed over", [int(r[0]) for r in rows])
report("presents returned", [int(r[1]) for r in rows])
PY
