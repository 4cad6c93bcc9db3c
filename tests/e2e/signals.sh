#!/usr/bin/env bash
# The program as the desktop treats it: a file dropped on it starts the
# intro as if there were none; SIGTERM (logout, shutdown, kill) and SIGINT
# (Ctrl+C) end it at any moment, in the setup dialog, in a message box and
# in the intro, with exit code 0 and no window left; ended in a start-up
# box, it neither shows the intro window nor plays a sound.
# Usage: signals.sh <mini-intro> <source-dir>
program=$(realpath "$1")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

# Ends take a few hundredths of a second; this bounds a busy machine's.
readonly end_timeout=15 # seconds
start_display

# Sends signal $1 and waits for the program to end cleanly; $2 says where.
end_by() {
  local started=$SECONDS
  kill -s "$1" "$intro_pid"
  wait_exit "$intro_pid" "$end_timeout" || fail "SIG$1 $2: the program did not end within $end_timeout s"
  [ "$exit_code" -eq 0 ] || fail "SIG$1 $2: exit code $exit_code"
  [ -z "$(find_windows "$intro_window_any|$dialog_window_name|Load error")" ] || fail "SIG$1 $2: a window stays: $(wmctrl -l)"
  echo "ok: SIG$1 $2 ends the program ($((SECONDS - started)) s)"
}

# A dropped file: the dialog, as without it.
touch "$work/photo.jpg"
program_args=("$work/photo.jpg")
start_program SDL_AUDIODRIVER=dummy
wait_program_window "$dialog_window_name" "a dropped file: the setup dialog did not appear"
echo "ok: a file dropped on the program brings up the setup dialog"
wait_shown_and_activate "$window_id"
end_by TERM "in the setup dialog"
program_args=()

start_program SDL_AUDIODRIVER=dummy
wait_program_window "$dialog_window_name" "the setup dialog did not appear"
end_by INT "in the setup dialog"

# Every window the window manager takes on, as it takes it on: the root
# window's client list, each change written as it happens, so a window
# that is mapped for a moment only is still seen. Sets watch_pid.
watch_clients() {
  xprop -root -spy _NET_CLIENT_LIST >"$work/clients.log" 2>&1 &
  watch_pid=$!
  pids+=("$watch_pid")
  wait_until "$startup_timeout" test -s "$work/clients.log" || fail "xprop -spy wrote nothing"
}
# The ids (decimal) that were ever in the client list, one a line.
clients_seen() {
  grep -o '0x[0-9a-f]*' "$work/clients.log" | sort -u | while read -r hex; do printf '%d\n' "$hex"; done
}
# The intro writes what it plays into $work/sound.raw: whether any sample
# of it is not silence (no file: nothing was played).
sound_heard() {
  [ -s "$work/sound.raw" ] && python3 -c 'import sys; sys.exit(0 if any(open(sys.argv[1], "rb").read()) else 1)' \
    "$work/sound.raw"
}

# With the first module but without the others the program shows a box
# for each missing one: a signal ends it in the first box and no other
# comes; nor does the intro window, even for a moment, nor the first track.
for signal in TERM INT; do
  watch_clients
  rm -f "$work/sound.raw"
  start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
  rm -f "$work"/qzmus[2-7].xm
  wait_program_window "$dialog_window_name" "the setup dialog did not appear"
  dialog=$window_id
  wait_shown_and_activate "$dialog"
  xdotool key Return
  wait_program_window "^Load error$" "no Load error box without the second module"
  box=$window_id
  wait_until "$step_timeout" window_shown "$box" || fail "the Load error box was never shown"
  end_by "$signal" "in a message box"
  kill "$watch_pid"
  others=$(clients_seen | grep -vx -e "$dialog" -e "$box" || true)
  [ -z "$others" ] || fail "SIG$signal in a message box: another window than the dialog and the box" \
    "was mapped: $(printf '0x%x ' $others)"
  ! sound_heard || fail "SIG$signal in a message box: the program played sound into $work/sound.raw"
  echo "ok: SIG$signal in a message box: the intro window never mapped, nothing sounded"
done

start_program SDL_AUDIODRIVER=dummy
press_start
end_by INT "in the intro"
start_program SDL_AUDIODRIVER=dummy
press_start
end_by TERM "in the intro"
echo "signals: all checks passed"
