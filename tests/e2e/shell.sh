#!/usr/bin/env bash
# The setup dialog and the intro window on the real program, under Xvfb with
# a window manager: how each way out of the dialog ends, the window's
# caption, size and place, the pause mark, the full-screen switch and ESC.
# Usage: shell.sh <mini-intro> <source-dir>
program=$(realpath "$1")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

start_display

# Each way of leaving the dialog but Start ends the program quietly, with
# no intro window: every window shown meanwhile is written down.
(while true; do wmctrl -l >>"$work/windows.log" 2>/dev/null; sleep 0.05; done) &
watcher=$!
pids+=("$watcher")
for way in cancel-button close-box alt-f4; do
  start_program SDL_AUDIODRIVER=dummy
  wait_program_window "$dialog_window_name" "$way: the setup dialog did not appear"
  dialog=$window_id
  wait_shown_and_activate "$dialog"
  case $way in
    cancel-button)
      read -r x y _ _ < <(client_geometry "$dialog")
      xdotool mousemove --sync $((x + 112 + 45)) $((y + 160 + 12)) click 1
      ;;
    close-box) wmctrl -i -c "$dialog" ;;
    alt-f4) xdotool key --clearmodifiers alt+F4 ;;
  esac
  wait_exit "$intro_pid" "$step_timeout" || fail "$way: the program did not end within $step_timeout s"
  [ "$exit_code" -eq 0 ] || fail "$way: exit code $exit_code"
  grep -qE "$(literal_pattern "$intro_title")\$" "$work/windows.log" && fail "$way: an intro window appeared"
  echo "ok: $way ends the program"
done
kill "$watcher" 2>/dev/null || true

start_program SDL_AUDIODRIVER=dummy
wait_program_window "$dialog_window_name" "the setup dialog did not appear"
dialog=$window_id
wait_shown_and_activate "$dialog"
# ESC does nothing in the dialog. Nothing can be waited for when nothing
# should happen, so the dialog gets a while to (wrongly) close; and since
# the Enter below is handled after the ESC, a machine too busy to have got
# to the ESC by then still fails below if ESC closes the dialog.
readonly nothing_happens_delay=2  # seconds
xdotool key Escape
sleep "$nothing_happens_delay"
alive "$intro_pid" && [ -n "$(find_windows "$dialog_window_name")" ] || fail "ESC closed the dialog"
echo "ok: ESC leaves the dialog open"
# Enter on the focused Start begins the intro.
activate "$dialog"
xdotool key Return
wait_program_window "$intro_window_any" "the intro did not start after ESC and Enter in the dialog"
intro=$window_id
wait_gone "$dialog_window_name" "$step_timeout" || fail "the dialog stays on the screen"
caption_is() { [ "$(window_name "$intro")" = "$1" ]; }
# Waits for the intro window's caption to read $1.
wait_caption() { wait_until "$step_timeout" caption_is "$1"; }
wait_caption "$intro_title" || fail "caption of $intro: $(window_name "$intro") $(xprop -id "$intro" 2>&1 | head -5)"
centre() { python3 -c "print(round($1 / 2) - round($2 / 2))"; }
# Whether the intro window's client area is $1 x $2 and, with $3 = centred,
# its frame is centred on the screen; leaves what it saw in cw ch fx fy fw fh.
intro_geometry_is() {
  read -r _ _ cw ch < <(client_geometry "$intro")
  read -r fx fy fw fh < <(frame_geometry "$intro")
  [ "$cw" -eq "$1" ] && [ "$ch" -eq "$2" ] || return 1
  [ "${3:-}" != centred ] || { [ "$fx" -eq "$(centre 1024 "$fw")" ] && [ "$fy" -eq "$(centre 768 "$fh")" ]; }
}
wait_until "$step_timeout" window_shown "$intro" || fail "the intro window was never shown"
wait_until "$step_timeout" intro_geometry_is 320 240 centred ||
  fail "the intro window is not 320x240 and centred: client area ${cw}x${ch}, frame ${fw}x${fh} at $fx,$fy"
echo "ok: the intro window, 320x240, centred at $fx,$fy"

# Another window takes the focus: the caption says so; back again: it does not.
xmessage -name other "another program" &
pids+=("$!")
other=$(wait_window "^other$" "$startup_timeout") || fail "the second window (xmessage) did not appear"
wait_shown_and_activate "$other"
wait_caption "$intro_title$pause_suffix" || fail "no pause mark: $(window_name "$intro")"
activate "$intro"
wait_caption "$intro_title" || fail "pause mark stays: $(window_name "$intro")"
echo "ok: the pause mark comes and goes with the focus"

# Alt+Enter: full screen, then back to the same place.
before=$(frame_geometry "$intro")
read -r bx by _ _ <<<"$before"
activate "$intro"
xdotool key alt+Return
wait_until "$step_timeout" intro_geometry_is 1024 768 || fail "full screen did not come: the client area is ${cw}x${ch}"
import -window root "$work/fullscreen.png"
frame_back_at() { intro_geometry_is 320 240 && [ "$fx" -eq "$bx" ] && [ "$fy" -eq "$by" ]; }
activate "$intro"
xdotool key alt+Return
wait_until "$step_timeout" frame_back_at ||
  fail "not back from full screen: ${cw}x${ch} with its frame at $fx,$fy instead of 320x240 at $bx,$by"
echo "ok: Alt+Enter twice returns to $fx,$fy"

activate "$intro"
xdotool key Escape
wait_exit "$intro_pid" "$step_timeout" || fail "ESC did not end the program within $step_timeout s"
[ "$exit_code" -eq 0 ] || fail "ESC: exit code $exit_code"
echo "ok: ESC ends the program with exit code 0"
