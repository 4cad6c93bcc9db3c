#!/usr/bin/env bash
# Placement on a desktop of two monitors whose primary is not at (0, 0): the
# setup dialog and the intro window both open centred on the primary's work
# area, and each appears where it stays (its frame's first mapped position
# is its last). Xvfb offers one monitor only, so this runs a private Xorg
# server on the dummy video driver with two outputs, the right one primary.
# Usage: placement.sh <mini-intro> <source-dir>
program=$(realpath "$1")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"


for tool in Xorg xrandr xev; do
  command -v "$tool" >/dev/null || fail "$tool is missing (packages xserver-xorg-core, xserver-xorg-video-dummy, x11-xserver-utils, x11-utils)"
done

cat >"$work/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 768
  EndSubSection
EndSection
CONF

display=""
for n in $(seq 70 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display"
Xorg "$display" -config "$work/xorg.conf" -noreset -nolisten tcp -novtswitch -keeptty \
  -logfile "$work/xorg.log" >/dev/null 2>&1 &
pids+=("$!")
export DISPLAY=$display
for _ in $(seq 150); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xorg with the dummy driver did not start: $(tail -5 "$work/xorg.log" 2>/dev/null)"

# Two 1024 x 768 monitors side by side; the primary is the right one, at 1024,0.
xrandr --fb 2048x768 || fail "cannot size the screen to 2048x768"
xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 || fail "cannot set up the left monitor"
xrandr --addmode DUMMY1 1024x768 || fail "cannot give the second output a mode"
xrandr --output DUMMY1 --mode 1024x768 --pos 1024x0 --primary || fail "cannot set up the right monitor"
read -r px py pw ph < <(xrandr --listmonitors | sed -n 's/^ *[0-9]*: +\*[^ ]* \([0-9]*\)\/[0-9]*x\([0-9]*\)\/[0-9]*+\([0-9]*\)+\([0-9]*\).*/\3 \4 \1 \2/p')
[ "$px $py $pw $ph" = "1024 0 1024 768" ] || fail "primary monitor: '$px $py $pw $ph'; $(xrandr --listmonitors)"

openbox >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
# The work area: the monitor less what panels take; openbox alone takes none.
read -r wx wy ww wh < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')
ax=$((wx > px ? wx : px)); ay=$((wy > py ? wy : py))
ar=$((wx + ww < px + pw ? wx + ww : px + pw)); ab=$((wy + wh < py + ph ? wy + wh : py + ph))
echo "primary work area: $ax,$ay $((ar - ax))x$((ab - ay))"

# Every window the window manager frames, from its creation on.
xev -root -event substructure >"$work/xev.log" 2>&1 &
pids+=("$!")
sleep 0.5

start_program SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$dialog_window_name" 30) || fail "the setup dialog did not appear"
sleep 1

# Checks from the window manager's own events that the frame around client
# $1 was mapped at the place centred on the primary's work area and did not
# move while mapped.
check_placed() {
  python3 - "$work/xev.log" "$1" "$2" "$ax" "$ay" "$((ar - ax))" "$((ab - ay))" <<'PY' || fail "$2 is not placed right"
import re, sys
log, client, what = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ax, ay, aw, ah = map(int, sys.argv[4:8])
events = [b for b in open(log).read().split("\n\n") if b.strip()]
frame = None
for e in events:
    m = re.search(r"ReparentNotify.*?window (0x[0-9a-f]+), parent (0x[0-9a-f]+)", e, re.S)
    if m and int(m.group(1), 16) == client:
        frame = int(m.group(2), 16)
if frame is None:
    sys.exit(f"{what}: no frame was made for window {client:#x}")
place, at_map, moves = None, None, []
for e in events:
    kind = e.split()[0]
    m = re.search(r"window (0x[0-9a-f]+), \((-?\d+),(-?\d+)\), width (\d+), height (\d+)", e)
    w = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)", e)
    if kind == "ConfigureNotify" and m and int(m.group(1), 16) == frame:
        place = tuple(map(int, m.groups()[1:]))
        if at_map is not None and place[:2] != at_map[:2]:
            moves.append(place)
    elif kind == "MapNotify" and w and int(w.group(1), 16) == frame and at_map is None:
        at_map = place
    elif kind in ("UnmapNotify", "DestroyNotify") and w and int(w.group(1), 16) == frame and at_map is not None:
        break
if at_map is None:
    sys.exit(f"{what}: its frame {frame:#x} was never mapped at a known place")
x, y, fw, fh = at_map
want = (ax + round(aw / 2) - round(fw / 2), ay + round(ah / 2) - round(fh / 2))
if (x, y) != want:
    sys.exit(f"{what}: frame {fw}x{fh} mapped at {x},{y}, centred on the work area would be {want[0]},{want[1]}")
if moves:
    sys.exit(f"{what}: mapped at {x},{y}, then moved to {moves}")
print(f"ok: {what} appears at {x},{y} (frame {fw}x{fh}), centred on the primary monitor, and stays")
PY
}
check_placed "$dialog" "the setup dialog"

xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key Return
intro=$(wait_window "$intro_window_name" 30) || fail "Start did not bring up the intro window"
sleep 2  # let any late move show
check_placed "$intro" "the intro window"

xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
xdotool key Escape
wait_exit "$intro_pid" 15 || fail "ESC did not end the program"
