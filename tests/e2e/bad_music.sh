#!/usr/bin/env bash
# The real program with every kind of broken music file under the seven
# names: each time seven "Load error" boxes, one per track in order, then the
# intro runs (in silence) and ESC ends it.
# Usage: bad_music.sh <mini-intro> <source-dir>
program=$(realpath "$1")
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"
start_display

# Puts seven files of one broken kind under the modules' names in $work.
make_files() {
  local kind=$1 i name
  rm -rf "$work"/qzmus*.xm
  for i in 1 2 3 4 5 6 7; do
    name="$work/qzmus$i.xm"
    case $kind in
      missing) ;;
      empty) : >"$name" ;;
      truncated) head -c 700 "$(dirname "$program")/qzmus$i.xm" >"$name" ;;
      random) head -c 5000 /dev/urandom >"$name" ;;
      text) printf 'These are not the notes you are looking for.\n' >"$name" ;;
      huge) truncate -s 100M "$name" ;;
      directory) mkdir "$name" ;;
      device) ln -s /dev/zero "$name" ;;
      fifo) mkfifo "$name" ;;
      loop) ln -s "qzmus$i.xm" "$name" ;;
    esac
  done
}

for kind in missing empty truncated random text huge directory device fifo loop; do
  make_files "$kind"
  (cd "$work" && exec env SDL_AUDIODRIVER=dummy "$program" >"$work/out.log" 2>&1) &
  intro_pid=$!
  pids+=("$intro_pid")
  wait_program_window "SETUP" "$kind: the setup dialog did not appear"
  dialog=$window_id
  wait_shown_and_activate "$dialog"
  xdotool key Return
  for track in 1 2 3 4 5 6 7; do
    wait_program_window "^Load error$" "$kind: no Load error box for track $track"
    box=$window_id
    wait_shown_and_activate "$box"
    xdotool key Return
    wait_closed "$box" "$step_timeout" || fail "$kind: the box for track $track stays"
  done
  wait_program_window "$intro_window_name" "$kind: the intro did not start after the boxes"
  intro=$window_id
  [ -z "$(find_windows "^Load error$")" ] || fail "$kind: more than seven boxes"
  # The intro must keep running: nothing to wait for, so it gets a while.
  sleep 1
  alive "$intro_pid" || fail "$kind: the program ended"
  activate "$intro"
  xdotool key Escape
  wait_exit "$intro_pid" "$step_timeout" || fail "$kind: ESC did not end the program within $step_timeout s"
  [ "$exit_code" -eq 0 ] || fail "$kind: exit code $exit_code"
  echo "ok: $kind files give seven Load error boxes, then the intro"
done
