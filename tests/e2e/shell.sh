#!/usr/bin/env bash
# The setup dialog and the intro window on the real program, under Xvfb with
# a window manager: how each way out of the dialog ends, the window's
# caption, size and place, the pause mark, the full-screen switch and ESC.
# Usage: shell.sh <mini-intro> <source-dir>
program=$(realpath "$1")
source "$(dirname "$0")/lib.sh"

readonly dialog_name="^MINI-INTRO: Gift for Q'Mirra - SETUP$"
readonly intro_name="^MINI-INTRO: Gift for Q-Mirra"
start_display

# Each way of leaving the dialog but Start ends the program quietly, with
# no intro window: every window shown meanwhile is written down.
(while true; do wmctrl -l >>"$work/windows.log" 2>/dev/null; sleep 0.05; done) &
watcher=$!
pids+=($watcher)
for way in cancel-button close-box alt-f4; do
  start_program SDL_AUDIODRIVER=dummy
  dialog=$(wait_window "$dialog_name" 20) || fail "$way: the setup dialog did not appear"
  sleep 0.5  # let the toolkit finish showing it before closing it
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  case $way in
    cancel-button)
      read -r x y _ _ < <(client_geometry "$dialog")
      xdotool mousemove --sync $((x + 112 + 45)) $((y + 160 + 12)) click 1
      ;;
    close-box) wmctrl -i -c "$dialog" ;;
    alt-f4) xdotool key --clearmodifiers alt+F4 ;;
  esac
  wait_exit "$intro_pid" 15 || fail "$way: the program did not end"
  [ "$exit_code" -eq 0 ] || fail "$way: exit code $exit_code"
  grep -q "MINI-INTRO: Gift for Q-Mirra$" "$work/windows.log" && fail "$way: an intro window appeared"
  echo "ok: $way ends the program"
done
kill "$watcher" 2>/dev/null || true

start_program SDL_AUDIODRIVER=dummy
dialog=$(wait_window "$dialog_name" 20) || fail "the setup dialog did not appear"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
# ESC does nothing in the dialog.
xdotool key Escape
sleep 1
[ -n "$(find_windows "$dialog_name")" ] || fail "ESC closed the dialog"
echo "ok: ESC leaves the dialog open"
# Enter on the focused Start begins the intro.
xdotool key Return
intro=$(wait_window "$intro_name" 20) || fail "Enter did not start the intro"
wait_gone "$dialog_name" 5 || fail "the dialog stays on the screen"
# Waits up to 5 seconds for the intro window's caption to read $1.
wait_caption() {
  for _ in $(seq 50); do [ "$(window_name "$intro")" = "$1" ] && return 0; sleep 0.1; done
  return 1
}
wait_caption "MINI-INTRO: Gift for Q-Mirra" || fail "caption of $intro: $(window_name "$intro") $(xprop -id "$intro" 2>&1 | head -5)"
sleep 1
read -r _ _ cw ch < <(client_geometry "$intro")
[ "$cw" -eq 320 ] && [ "$ch" -eq 240 ] || fail "client area ${cw}x${ch}"
read -r fx fy fw fh < <(frame_geometry "$intro")
centre() { python3 -c "print(round($1 / 2) - round($2 / 2))"; }
[ "$fx" -eq "$(centre 1024 "$fw")" ] && [ "$fy" -eq "$(centre 768 "$fh")" ] ||
  fail "not centred: frame ${fw}x${fh} at $fx,$fy"
echo "ok: the intro window, 320x240, centred at $fx,$fy"

# Another window takes the focus: the caption says so; back again: it does not.
xmessage -name other "another program" &
pids+=($!)
other=$(wait_window "^other$" 10) || fail "no second window"
xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
wait_caption "MINI-INTRO: Gift for Q-Mirra [Pause]" || fail "no pause mark: $(window_name "$intro")"
xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
wait_caption "MINI-INTRO: Gift for Q-Mirra" || fail "pause mark stays: $(window_name "$intro")"
echo "ok: the pause mark comes and goes with the focus"

# Alt+Enter: full screen, then back to the same place.
before=$(frame_geometry "$intro")
xdotool key alt+Return
sleep 1.5
read -r _ _ cw ch < <(client_geometry "$intro")
[ "$cw" -eq 1024 ] && [ "$ch" -eq 768 ] || fail "full screen is ${cw}x${ch}"
import -window root "$work/fullscreen.png"
xdotool key alt+Return
sleep 1.5
read -r x y _ _ < <(frame_geometry "$intro")
read -r bx by _ _ <<<"$before"
[ "$x" -eq "$bx" ] && [ "$y" -eq "$by" ] || fail "back at $x,$y instead of $bx,$by"
read -r _ _ cw ch < <(client_geometry "$intro")
[ "$cw" -eq 320 ] && [ "$ch" -eq 240 ] || fail "back as ${cw}x${ch}"
echo "ok: Alt+Enter twice returns to $x,$y"

xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
xdotool key Escape
wait_exit "$intro_pid" 15 || fail "ESC did not end the program"
[ "$exit_code" -eq 0 ] || fail "ESC: exit code $exit_code"
echo "ok: ESC ends the program with exit code 0"
