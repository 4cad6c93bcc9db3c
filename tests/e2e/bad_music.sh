#!/usr/bin/env bash
# The real program with every kind of broken music file under the seven
# names: each time seven "Load error" boxes, one per track in order, then the
# intro runs (in silence) and ESC ends it.
# Usage: bad_music.sh <mini-intro> <source-dir>
program=$(realpath "$1")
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
  pids+=($intro_pid)
  dialog=$(wait_window "SETUP" 20) || fail "$kind: no setup dialog"
  sleep 0.5
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key Return
  for track in 1 2 3 4 5 6 7; do
    box=$(wait_window "^Load error$" 20) || fail "$kind: no Load error box for track $track"
    sleep 0.2
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key Return
    wait_closed "$box" 10 || fail "$kind: the box for track $track stays"
  done
  intro=$(wait_window "^MINI-INTRO: Gift for Q-Mirra$" 20) || fail "$kind: the intro did not start after the boxes"
  [ -z "$(find_windows "^Load error$")" ] || fail "$kind: more than seven boxes"
  sleep 1
  kill -0 "$intro_pid" 2>/dev/null || fail "$kind: the program ended"
  xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
  xdotool key Escape
  wait_exit "$intro_pid" 15 || fail "$kind: ESC did not end the program"
  [ "$exit_code" -eq 0 ] || fail "$kind: exit code $exit_code"
  echo "ok: $kind files give seven Load error boxes, then the intro"
done
