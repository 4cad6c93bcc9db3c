#!/usr/bin/env bash
# The whole intro on the real program under Xvfb, with its sound written to a
# file by SDL's disk audio driver: the dialog, Enter, then screenshots at
# chosen seconds checked against what each scene must show, the track keys
# changing the music, and ESC ending it.
# Usage: scenes.sh <mini-intro> <source-dir>
program=$(realpath "$1")
source_dir=$(realpath "$2")
here="$source_dir/tests/e2e"

source "$here/lib.sh"
start_display

convert "$source_dir/assets/pictures/darkgold.bmp" -crop 31x31+0+62 +repage -depth 8 -type TrueColor \
  "ppm:$work/zero.ppm"
start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"

dialog=$(wait_window "SETUP" 20) || fail "the setup dialog did not appear"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key Return
intro=$(wait_window "^MINI-INTRO: Gift for Q-Mirra" 20) || fail "the intro window did not appear"
start=$(date +%s.%N)
xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true

# Sleeps until $1 seconds after the window appeared.
at() { sleep "$(python3 -c "import time; print(max(0.0, $start + $1 - time.time()))")"; }

# Takes a screenshot of the client area at $1 seconds after the window
# appeared and checks it shows scene $2.
shot_at() {
  local when=$1 scene=$2 name=$3
  at "$when"
  import -window "$intro" -depth 8 -type TrueColor "ppm:$work/$name.ppm" 2>/dev/null || fail "no screenshot"
  python3 "$here/check_frame.py" "$scene" "$work/$name.ppm" "$work/zero.ppm"
}

# The music, while the title shows (no gift chimes in yet): key 3 starts
# the third track from its beginning, key 1 goes back to the first, key 3
# starts the third from its beginning again.
sound_bytes() { stat -c %s "$work/sound.raw"; }
# The track keys are read as held keys once a frame: hold each a moment.
press() {
  xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
  xdotool keydown "$1"
  sleep 0.25
  xdotool keyup "$1"
}
at 3.5
first=$(sound_bytes)
press 3
shot_at 5 0 scene0 || fail "scene 0 at 5 s"
at 6.5
press 1
at 9.5
second=$(sound_bytes)
press 3
at 13
python3 "$here/check_sound.py" "$work/sound.raw" "$first" "$second" || fail "the track keys"
shot_at 17 1 scene1 || fail "scene 1 at 17 s"
shot_at 25.5 2 scene2 || fail "scene 2 at 25.5 s"
# The score's corner is crossed by a gift now and then: one clear view of
# the 0 among three screenshots is enough; the rest must hold in all.
zero=0
for when in 32.5 33.8 35.1; do
  rc=0
  shot_at "$when" 3 "scene3-$when" || rc=$?
  [ $rc -eq 0 ] && zero=1
  [ $rc -eq 0 ] || [ $rc -eq 3 ] || fail "scene 3 at $when s"
done
[ $zero -eq 1 ] || fail "the score 0 was never seen in scene 3"

# Steering: the Player stands at its start, then the right arrow held for a
# second and a half takes it to the right-hand limit.
convert "$source_dir/assets/pictures/qmirra.bmp" -depth 8 -type TrueColor "ppm:$work/player.ppm"
snap() { import -window "$intro" -depth 8 -type TrueColor "ppm:$work/$1.ppm" 2>/dev/null || fail "no screenshot"; }
snap steer-before
python3 "$here/check_frame.py" player "$work/steer-before.ppm" 100 100 "$work/player.ppm" ||
  fail "the Player is not at its start"
xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
xdotool keydown Right
sleep 1.5
snap steer-after
xdotool keyup Right
python3 "$here/check_frame.py" player "$work/steer-after.ppm" 176 100 "$work/player.ppm" ||
  fail "the right arrow did not take the Player to the right"

# ESC ends the program with exit code 0.
xdotool windowactivate --sync "$intro" >/dev/null 2>&1 || true
xdotool key Escape
wait_exit "$intro_pid" 15 || fail "ESC did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
echo "scenes: all checks passed"
