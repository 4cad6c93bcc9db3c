#!/usr/bin/env bash
# The Windows package's cost under Wine, measured like tools/measure.sh: in
# Xvfb with openbox, Start pressed, then the CPU time over 30 seconds of the
# landscape scene, of the program's process and this prefix's wineserver.
# Usage: tools/windows/measure.sh <mini-intro-win64.zip>
zip=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
program=mini-intro.exe
# shellcheck source=SCRIPTDIR/../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source=SCRIPTDIR/wine.sh
source "$root/tools/windows/wine.sh"
trap 'wine_stop; cleanup' EXIT
start_display
wine_start
unzip -q "$zip" -d "$work/package"
(cd "$work/package/mini-intro" && exec env SDL_AUDIODRIVER=dummy wine mini-intro.exe >"$work/out.log" 2>&1) &
intro_pid=$!
pids+=("$intro_pid")
press_start
sleep "$landscape_after"

# The processes of this prefix: Wine puts WINEPREFIX into each one's environment.
ours() {
  for pid in $(pgrep -f 'mini-intro.exe|wineserver'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}
ticks() {
  local sum=0 pid
  for pid in $(ours); do sum=$((sum + $(awk '{print $14 + $15}' "/proc/$pid/stat"))); done
  echo $sum
}
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 30
after=$(ticks)
python3 -c "print(f'CPU over 30 s of scene 3 under Wine: {100 * ($after - $before) / $hz / 30:.1f} % of one core')"
