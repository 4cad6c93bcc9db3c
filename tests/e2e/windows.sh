#!/usr/bin/env bash
# The Windows package, unzipped, under Wine in Xvfb with openbox: the dialog
# with its caption, Enter, the intro window with its caption and a 320 x 240
# client area, scene 0 on screen, a track key changing the music (SDL's disk
# audio driver), Alt+Enter to full screen (the picture enlarged by a whole
# factor, black around) and back to the same place, ESC ending with exit
# code 0; then the package without its modules, started with a dropped
# file: seven "Load error" boxes, each dismissed, then the intro runs; an
# unknown option: the usage in a box, exit code 2; then on dense displays
# (Wine's screen at 144 and 192 dpi): the dialog and the intro window
# enlarged by the whole factor the program chooses, sharp.
# Usage: windows.sh <mini-intro-win64.zip> <source-dir>
# With E2E_SHOTS set to a folder, the screenshots the checks passed are kept
# there.
zip=$(realpath "$1")
source_dir=$(realpath "$2")
here="$source_dir/tests/e2e"
program=mini-intro.exe

# shellcheck source=SCRIPTDIR/lib.sh
source "$here/lib.sh"
# shellcheck source=SCRIPTDIR/../../tools/windows/wine.sh
source "$source_dir/tools/windows/wine.sh"
trap 'wine_stop; cleanup' EXIT
# Wine starts slower than a native program, and the CI machine is shared.
readonly patience=60 # seconds

start_display
wine_start || fail "the Wine prefix could not be made"
unzip -q "$zip" -d "$work/package" || fail "cannot unzip $zip"
folder=$work/package/mini-intro
for f in mini-intro.exe libsndfile-1.dll README.txt qzmus1.xm qzmus7.xm LICENSES/README.txt; do
  [ -e "$folder/$f" ] || fail "the package has no $f"
done

# Starts the program in the package folder, as a double-click does, with
# program_args as its command line; sets intro_pid. Arguments are
# environment assignments.
program_args=()
start_windows_program() {
  (cd "$folder" && exec env "$@" wine mini-intro.exe "${program_args[@]}" >"$work/out.log" 2>&1) &
  intro_pid=$!
  pids+=("$intro_pid")
}

activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true; }

# keep_shot <picture> <name>: a copy in $E2E_SHOTS, as PNG, when it is set.
keep_shot() {
  [ -n "${E2E_SHOTS:-}" ] || return 0
  mkdir -p "$E2E_SHOTS" && convert "$1" "$E2E_SHOTS/$2.png"
}

# shows_scaled <window|root> <factor>: a screenshot of the window shows the
# intro's frame enlarged `factor` times, sharp, black around; sets why.
shows_scaled() {
  import -window "$1" -depth 8 -type TrueColor "ppm:$work/scaled.ppm" 2>/dev/null || { why="no screenshot"; return 1; }
  why=$(python3 "$here/check_frame.py" scaled any "$work/scaled.ppm" "$2" "$work/zero.ppm" 2>&1)
}

intro_geometry_is() {
  read -r cx cy cw ch < <(client_geometry "$intro")
  read -r fx fy _ _ < <(frame_geometry "$intro")
  [ "$cw" -eq "$1" ] && [ "$ch" -eq "$2" ]
}

# --- the whole package
convert "$source_dir/assets/pictures/darkgold.bmp" -crop 31x31+0+62 +repage -depth 8 -type TrueColor \
  "ppm:$work/zero.ppm"
start_windows_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="Z:$work/sound.raw"
dialog=$(wait_window "$dialog_window_name" $patience) || fail "the setup dialog did not appear with its caption"
sleep 1
activate "$dialog"
xdotool key Return
intro=$(wait_window "$intro_window_name" $patience) || fail "Enter did not open the intro window with its caption"
wait_gone "$dialog_window_name" 20 || fail "the setup dialog stayed after Enter"
start=$(date +%s.%N)
read -r _ _ cw ch < <(client_geometry "$intro")
[ "$cw" -eq 320 ] && [ "$ch" -eq 240 ] || fail "the intro's client area is ${cw}x${ch}, not 320x240"
echo "ok: the dialog, Enter, the intro window at 320x240"

at() { sleep "$(python3 -c "import time; print(max(0.0, $start + $1 - time.time()))")"; }
# The same as the Linux run: key 3 starts the third track from its
# beginning, key 1 goes back to the first, key 3 starts the third again.
# Each step waits for the sound file to hold what the check reads, however
# slowly Wine writes it.
# The title must show while the first track plays. It fades in frame by
# frame, and on a busy machine Wine draws few frames a second, so it is
# watched until it shows, for as long as it stays (its fade-out begins 9 s
# into the intro; the sound file keeps the intro's time).
wait_sound $((sound_bytes_per_second * 2)) "2 s of the first track"
until import -window "$intro" -depth 8 -type TrueColor "ppm:$work/scene0.ppm" 2>/dev/null &&
  why=$(python3 "$here/check_frame.py" 0 "$work/scene0.ppm" "$work/zero.ppm" 2>&1); do
  sound_reaches $((sound_bytes_per_second * 17 / 2)) &&
    fail "scene 0 was not on screen in the first 8.5 s of the intro (last look: ${why:-no screenshot})"
  sleep "$poll_interval"
done
check_track_keys 3 || fail "the track keys did not change the music"
echo "ok: scene 0 on screen, the track keys heard"

# Alt+Enter: the window covers the screen and shows the frame enlarged by
# the largest whole factor that fits, centred, black around; Alt+Enter again
# brings the window back where it stood. On a busy machine Wine draws a few
# frames a second and each switch takes a while: every step is waited for.
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
factor=$((screen_w / 320 < screen_h / 240 ? screen_w / 320 : screen_h / 240))
read -r bx by _ _ < <(frame_geometry "$intro")
activate "$intro"
xdotool key alt+Return
wait_until $patience intro_geometry_is "$screen_w" "$screen_h" ||
  fail "Alt+Enter: the intro's client area is ${cw}x${ch} at $cx,$cy, not the whole ${screen_w}x${screen_h} screen"
wait_until $patience shows_scaled root "$factor" ||
  fail "Alt+Enter: the screen does not show the frame enlarged $factor times, sharp, black around: $why"
keep_shot "$work/scaled.ppm" full-screen
frame_back_at() { intro_geometry_is 320 240 && [ "$fx" -eq "$bx" ] && [ "$fy" -eq "$by" ]; }
activate "$intro"
xdotool key alt+Return
wait_until $patience frame_back_at ||
  fail "Alt+Enter again: ${cw}x${ch} with its frame at $fx,$fy, not 320x240 at $bx,$by"
echo "ok: Alt+Enter: full screen ${factor}x, then back to $bx,$by"
activate "$intro"
xdotool key Escape
wait_exit "$intro_pid" $patience || fail "ESC did not end the program"
[ "$exit_code" -eq 0 ] || fail "ESC ended the program with exit code $exit_code"
echo "ok: ESC ends it with exit code 0"

# --- the package without its modules, started by dropping a file on it
# (Explorer passes the file's path): the dialog comes up as without one.
mkdir "$work/modules" && mv "$folder"/qzmus*.xm "$work/modules/"
touch "$work/photo.jpg"
program_args=("Z:${work//\//\\}\\photo.jpg")
start_windows_program SDL_AUDIODRIVER=dummy
program_args=()
dialog=$(wait_window "$dialog_window_name" $patience) || fail "a dropped file, no modules: no setup dialog"
echo "ok: a file dropped on the program brings up the setup dialog"
sleep 1
activate "$dialog"
xdotool key Return
for track in 1 2 3 4 5 6 7; do
  box=$(wait_window "^Load error$" $patience) || fail "no modules: no Load error box for track $track"
  sleep 0.3
  activate "$box"
  xdotool key Return
  wait_closed "$box" 20 || fail "no modules: the box for track $track stays"
done
intro=$(wait_window "$intro_window_name" $patience) || fail "no modules: the intro did not start after the boxes"
[ -z "$(find_windows "^Load error$")" ] || fail "no modules: more than seven boxes"
sleep 1
kill -0 "$intro_pid" 2>/dev/null || fail "no modules: the program ended"
activate "$intro"
xdotool key Escape
wait_exit "$intro_pid" $patience || fail "no modules: ESC did not end the program"
[ "$exit_code" -eq 0 ] || fail "no modules: exit code $exit_code"
echo "ok: without modules, seven Load error boxes, then the intro"

# --- an option it does not know: the usage in a box (there is no console),
# then exit code 2
program_args=(--no-such-option)
start_windows_program
program_args=()
box=$(wait_window "^mini-intro$" $patience) || fail "an unknown option: no box with the usage"
activate "$box"
xdotool key Return
wait_exit "$intro_pid" $patience || fail "an unknown option: the usage box did not end the program"
[ "$exit_code" -eq 2 ] || fail "an unknown option: exit code $exit_code, not 2"
echo "ok: an unknown option shows the usage in a box and exits with 2"

# --- dense displays
# The program asks Windows for pixels of its own (per-monitor DPI awareness)
# and enlarges its picture and its dialog by the display's whole scale
# factor, the density over 96 dpi rounded down: 1 at 144 dpi, 2 at 192.
# Wine takes the density from LogPixels (Wine 8 as each program starts);
# the prefix's processes are started afresh all the same, about a second,
# so that none of them still holds the earlier density.
mv "$work/modules"/qzmus*.xm "$folder/"
convert "$source_dir/assets/banner.bmp" -depth 8 -type TrueColor "ppm:$work/banner.ppm"
dialog_shows() {
  read -r _ _ cw ch < <(client_geometry "$dialog")
  import -window "$dialog" -depth 8 -type TrueColor "ppm:$work/dialog.ppm" 2>/dev/null || { why="no screenshot"; return 1; }
  why=$(python3 "$here/check_dialog.py" "$work/dialog.ppm" "$1" "$work/banner.ppm" 2>&1)
}
for setting in "144 1" "192 2"; do
  read -r dpi scale <<<"$setting"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
    fail "$dpi dpi: the setting could not be written"
  wineserver -k 2>/dev/null || true
  wineserver -w
  start_windows_program SDL_AUDIODRIVER=dummy
  dialog=$(wait_window "$dialog_window_name" $patience) || fail "$dpi dpi: no setup dialog"
  wait_until $patience dialog_shows "$scale" ||
    fail "$dpi dpi: the setup dialog (${cw}x${ch}) is not the ${scale}x enlarged one with its contents: $why"
  keep_shot "$work/dialog.ppm" "dialog-$dpi-dpi"
  dialog_size=${cw}x${ch}
  activate "$dialog"
  xdotool key Return
  intro=$(wait_window "$intro_window_name" $patience) || fail "$dpi dpi: Enter did not open the intro window"
  wait_until $patience intro_geometry_is $((320 * scale)) $((240 * scale)) ||
    fail "$dpi dpi: the intro's client area is ${cw}x${ch}, not $((320 * scale))x$((240 * scale))"
  wait_until $patience shows_scaled "$intro" "$scale" ||
    fail "$dpi dpi: the intro window does not show the frame enlarged $scale times, sharp: $why"
  keep_shot "$work/scaled.ppm" "intro-$dpi-dpi"
  activate "$intro"
  xdotool key Escape
  wait_exit "$intro_pid" $patience || fail "$dpi dpi: ESC did not end the program"
  [ "$exit_code" -eq 0 ] || fail "$dpi dpi: exit code $exit_code"
  echo "ok: at $dpi dpi the dialog at ${dialog_size}, the intro at ${cw}x${ch}, both sharp"
done
echo "windows: all checks passed"
