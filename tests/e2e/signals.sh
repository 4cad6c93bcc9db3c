#!/usr/bin/env bash
# The program as the desktop treats it: a file dropped on it starts the
# intro as if there were none; SIGTERM (logout, shutdown, kill) and SIGINT
# (Ctrl+C) end it at any moment, in the setup dialog, in a message box and
# in the intro, with exit code 0 and no window left.
# Usage: signals.sh <mini-intro> <source-dir>
program=$(realpath "$1")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

readonly dialog_name="^MINI-INTRO: Gift for Q'Mirra - SETUP$"
# Ends take a few hundredths of a second; this bounds a busy machine's.
readonly end_timeout=15 # seconds
start_display

# Sends signal $1 and waits for the program to end cleanly; $2 says where.
end_by() {
  local started=$SECONDS
  kill -s "$1" "$intro_pid"
  wait_exit "$intro_pid" "$end_timeout" || fail "SIG$1 $2: the program did not end within $end_timeout s"
  [ "$exit_code" -eq 0 ] || fail "SIG$1 $2: exit code $exit_code"
  [ -z "$(find_windows "MINI-INTRO|Load error")" ] || fail "SIG$1 $2: a window stays: $(wmctrl -l)"
  echo "ok: SIG$1 $2 ends the program ($((SECONDS - started)) s)"
}

# A dropped file: the dialog, as without it.
touch "$work/photo.jpg"
program_args=("$work/photo.jpg")
start_program SDL_AUDIODRIVER=dummy
wait_program_window "$dialog_name" "a dropped file: the setup dialog did not appear"
echo "ok: a file dropped on the program brings up the setup dialog"
wait_shown_and_activate "$window_id"
end_by TERM "in the setup dialog"
program_args=()

start_program SDL_AUDIODRIVER=dummy
wait_program_window "$dialog_name" "the setup dialog did not appear"
end_by INT "in the setup dialog"

# Without its modules the program shows a box for each: a signal ends it
# in the first box, and no other comes.
start_program SDL_AUDIODRIVER=dummy
rm -f "$work"/qzmus*.xm
wait_program_window "$dialog_name" "the setup dialog did not appear"
wait_shown_and_activate "$window_id"
xdotool key Return
wait_program_window "^Load error$" "no Load error box without the modules"
end_by TERM "in a message box"

start_program SDL_AUDIODRIVER=dummy
press_start
end_by INT "in the intro"
start_program SDL_AUDIODRIVER=dummy
press_start
end_by TERM "in the intro"
echo "signals: all checks passed"
