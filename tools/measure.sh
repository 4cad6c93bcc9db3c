#!/usr/bin/env bash
# The real program's cost as a person runs it: under Xvfb with a window
# manager, Start pressed, then the CPU time of the whole process over 30
# seconds of the landscape scene and its peak resident memory.
# Usage: tools/measure.sh <mini-intro> [environment assignments...]
# e.g. tools/measure.sh build/bin/mini-intro SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
program=$(realpath "$1")
shift
# shellcheck source=SCRIPTDIR/../tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_display

start_program SDL_AUDIODRIVER=dummy "$@"
press_start
sleep "$landscape_after"

ticks() { awk '{print $14 + $15}' "/proc/$intro_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 30
after=$(ticks)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$intro_pid/status")
python3 -c "print(f'CPU over 30 s of scene 3: {100 * ($after - $before) / $hz / 30:.1f} % of one core; peak resident memory: {$peak / 1024:.1f} MB')"
