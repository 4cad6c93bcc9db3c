#!/usr/bin/env bash
# The whole intro on the real program under Xvfb, with its sound written to a
# file by SDL's disk audio driver: the dialog, Enter, then each scene in turn
# checked on screenshots against what it must show, the track keys changing
# the music, the Player steered, and ESC ending it.
# Usage: scenes.sh <mini-intro> <source-dir>
program=$(realpath "$1")
source_dir=$(realpath "$2")
here="$source_dir/tests/e2e"

# shellcheck source=SCRIPTDIR/lib.sh
source "$here/lib.sh"
start_display

convert "$source_dir/assets/pictures/darkgold.bmp" -crop 31x31+0+62 +repage -depth 8 -type TrueColor \
  "ppm:$work/zero.ppm"
convert "$source_dir/assets/pictures/qmirra.bmp" -depth 8 -type TrueColor "ppm:$work/player.ppm"
start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"

wait_program_window "SETUP" "the setup dialog did not appear"
dialog=$window_id
wait_shown_and_activate "$dialog"
xdotool key Return
wait_program_window "$intro_window_any" "the intro window did not appear"
intro=$window_id
wait_shown_and_activate "$intro"

readonly shot_interval=0.2  # seconds between two screenshots while waiting for a picture

# A screenshot of the client area in $work/$1.ppm.
snap() { import -window "$intro" -depth 8 -type TrueColor "ppm:$work/$1.ppm" 2>/dev/null; }

# Checks a fresh screenshot named $2 against scene $1 (or the Player at $3,$4
# when $1 is "player"); returns check_frame's exit code and leaves its
# reason in $work/$2.why.
look() {
  local what=$1 name=$2
  shift 2
  snap "$name" || { echo "no screenshot" >"$work/$name.why"; return 1; }
  case $what in
    player) python3 "$here/check_frame.py" player "$work/$name.ppm" "$1" "$2" "$work/player.ppm" ;;
    *) python3 "$here/check_frame.py" "$what" "$work/$name.ppm" "$work/zero.ppm" ;;
  esac >"$work/$name.why" 2>&1
}

# Takes screenshots until one passes `look $1 $2 ...`; fails with $3 and
# the last reason when none has within the step timeout.
wait_picture() {
  local what=$1 name=$2 failure=$3 deadline=$((SECONDS + step_timeout))
  shift 3
  until look "$what" "$name" "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$failure within $step_timeout s: $(cat "$work/$name.why")"
    sleep "$shot_interval"
  done
}

# The scenes follow each other on the program's own clock: each is waited
# for in turn, so a busy machine that shows them late still passes, and one
# that skipped a scene does not. One checker takes the screenshots beside
# the key presses below.
python3 "$here/check_frame.py" watch "$intro" "$work/zero.ppm" "$step_timeout" >"$work/scenes.log" 2>&1 &
scenes_pid=$!
pids+=("$scenes_pid")

# The music, while no gift chimes in yet (that is from scene 3 on): key 3
# starts the third track from its beginning, key 1 goes back to the first,
# key 3 starts the third from its beginning again. Each step waits for the
# sound file to hold what the check reads, however slowly it is written.
check_track_keys 3.5 || fail "the track keys"

wait_exit "$scenes_pid" $((5 * step_timeout)) || fail "the scenes were still being watched after $((5 * step_timeout)) s"
cat "$work/scenes.log"
[ "$exit_code" -eq 0 ] || fail "the scenes (see above)"

# Steering: the Player stands at its start, then the right arrow held takes
# it to the right-hand limit.
wait_picture player steer-before "the Player was not seen at its start (100,100)" 100 100
activate "$intro"
xdotool keydown Right
wait_picture player steer-after "the right arrow did not take the Player to the right (176,100)" 176 100
xdotool keyup Right
echo "ok: the Player steered to the right-hand limit"

# ESC ends the program with exit code 0.
activate "$intro"
xdotool key Escape
wait_exit "$intro_pid" "$step_timeout" || fail "ESC did not end the program within $step_timeout s"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
echo "scenes: all checks passed"
