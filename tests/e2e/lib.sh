# shellcheck shell=bash
# Shared by the end-to-end scripts: a private X display with a window
# manager, windows found by name, waiting on conditions, screenshots, and
# cleanup on every exit. Source it after setting `program` (the mini-intro
# binary).
#
# The machine these run on is a shared 2-core box that may be compiling or
# soaking at the same time: nothing here assumes how long a step takes. Each
# step waits for what it needs to see, polling, up to a timeout far above
# what a quiet machine needs; a timeout is a failure that says what did not
# come up.
# Set by the scripts that source this: program, and intro (a window id) for
# the track keys.
# shellcheck disable=SC2154

set -euo pipefail

# The titles and the scene schedule are the intro's facts (intro/facts.h),
# read from there: the scripts take them from here and write none again.
facts_file="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/intro/facts.h"
# The string constant $1 of the facts.
fact_string() { sed -n "s/^inline constexpr const char\* $1 = \"\(.*\)\";\$/\1/p" "$facts_file"; }
# $1 as a pattern for grep -E that matches it alone.
literal_pattern() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g'; }
intro_title=$(fact_string kApplicationTitle)  # the intro window's caption
pause_suffix=$(fact_string kPauseSuffix)      # added to it while it is not active
setup_title=$(fact_string kSetupCaption)      # the setup dialog's caption
landscape_second=$(sed -n 's/^ *{kSceneLandscape, \([0-9][0-9]*\)},$/\1/p' "$facts_file")
if [ -z "$intro_title" ] || [ -z "$pause_suffix" ] || [ -z "$setup_title" ] || [ -z "$landscape_second" ]; then
  echo "FAIL: cannot read the titles and the scene schedule from $facts_file" >&2
  exit 1
fi
readonly intro_title pause_suffix setup_title landscape_second
# The two windows' names as find_windows and wait_window take them: the
# intro window's with or without the pause mark (intro_window_any).
intro_window_any="^$(literal_pattern "$intro_title")"
intro_window_name="$intro_window_any\$"
dialog_window_name="^$(literal_pattern "$setup_title")\$"
# shellcheck disable=SC2034 # read by the scripts that source this
readonly intro_window_any intro_window_name dialog_window_name

readonly startup_timeout=60  # seconds: X server, window manager, a program's first window
readonly step_timeout=60     # seconds: any later change the scripts wait for
readonly poll_interval=0.1   # seconds between two looks
work=$(mktemp -d)
pids=()

# Whether process $1 is alive (a child that ended is reaped by the shell).
alive() { kill -0 "$1" 2>/dev/null; }

# Ends every process started here, newest first (the program before the
# window manager before the X server), and waits for them; whatever ignores
# the polite signal for a few seconds is killed outright.
cleanup() {
  local i pid deadline
  set +e
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  deadline=$((SECONDS + 5))
  for pid in "${pids[@]}"; do
    while alive "$pid" && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Prints $2 under the heading $1 when it has anything in it.
dump_file() {
  if [ -s "$2" ]; then
    echo "--- $1:" >&2
    tail -n 100 "$2" >&2
  fi
}

# Says what went wrong, with what the display and the program looked like.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    echo "--- managed windows (wmctrl -l):" >&2
    wmctrl -l >&2 2>/dev/null || echo "(no window manager answers)" >&2
    echo "--- window tree (xwininfo -root -tree):" >&2
    xwininfo -root -tree 2>&1 | head -n 80 >&2 || true
  fi
  dump_file "the program said" "$work/out.log"
  dump_file "Xvfb said" "$work/xvfb.log"
  dump_file "openbox said" "$work/openbox.log"
  exit 1
}

# Runs the command $2... every poll interval until it succeeds; returns 1
# when $1 seconds pass first.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep "$poll_interval"
  done
}

# The display number Xvfb wrote once it accepts connections, if it has.
served_display() { grep -qx '[0-9][0-9]*' "$work/display" 2>/dev/null; }

# Whether a window manager runs on the display: the root window names a
# check window that names itself, as the window manager sets up once it has
# taken over the screen.
wm_running() {
  local check self
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$check" ] || return 1
  self=$(xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ "$self" = "$check" ] && wmctrl -m >/dev/null 2>&1
}

# A display of our own, with a window manager so windows get frames, focus
# and close commands as on a desktop. Xvfb itself picks a free display
# number and tells it, so two runs never race for one.
start_display() {
  local xvfb
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  wait_until "$startup_timeout" served_display_or_gone "$xvfb" ||
    fail "Xvfb did not come up within $startup_timeout s"
  served_display || fail "Xvfb ended without serving a display"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
  # Now and then openbox gives up at once on a display that has just come
  # up: it is given two more chances before that counts as a failure.
  local openbox tries=0
  while :; do
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox=$!
    pids+=("$openbox")
    wait_until "$startup_timeout" wm_running_or_gone "$openbox" ||
      fail "the window manager (openbox) did not take over $DISPLAY within $startup_timeout s"
    alive "$openbox" && break
    ((++tries < 3)) || fail "the window manager (openbox) ended at start-up, three times"
    sleep 1
  done
}
served_display_or_gone() { served_display || ! alive "$1"; }
wm_running_or_gone() { wm_running || ! alive "$1"; }

# The ids of the managed windows whose names match the extended regular
# expression $1. The window manager's list is used because it reads UTF-8
# names, which not every X tool does. The list can fail to come while a
# window is being managed: it is asked for again then.
find_windows() {
  local list tries=0
  until list=$(wmctrl -l 2>/dev/null); do
    ((++tries < 50)) || return 1
    sleep "$poll_interval"
  done
  printf '%s\n' "$list" | while read -r id _ _ name; do
    if printf '%s\n' "$name" | grep -qE -- "$1"; then printf '%d\n' "$id"; fi
  done
}

# Waits up to $2 seconds for a window whose name matches $1 and prints its id.
wait_window() {
  local deadline=$((SECONDS + $2)) id
  while :; do
    id=$(find_windows "$1" | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ $SECONDS -lt $deadline ] || return 1
    sleep "$poll_interval"
  done
}

no_window() {
  local ids
  ids=$(find_windows "$1") || return 1
  [ -z "$ids" ]
}

# Waits up to $2 seconds for no window to match $1.
wait_gone() { wait_until "$2" no_window "$1"; }

window_listed() { wmctrl -l 2>/dev/null | grep -q "^$(printf '0x%08x' "$1") "; }
# Unlisted for sure: the list came and did not name it.
window_unlisted() {
  local list
  list=$(wmctrl -l 2>/dev/null) || return 1
  ! grep -q "^$(printf '0x%08x' "$1") " <<<"$list"
}

# Waits up to $2 seconds for the window with id $1 to close.
wait_closed() { wait_until "$2" window_unlisted "$1"; }

# The active window's id, in decimal as find_windows gives it.
active_window() {
  local hex
  hex=$(xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  [ -n "$hex" ] && printf '%d\n' "$hex"
}
is_active() { [ "$(active_window)" = "$1" ]; }

# Has the window manager give window $1 the focus and waits until it has.
# Keys typed with xdotool go to the focused window, so every key press
# starts with this.
activate() {
  is_active "$1" && return 0
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  wait_until "$step_timeout" activate_again "$1" ||
    fail "window $1 ($(window_name "$1")) did not get the focus"
}
# Asks again now and then: a request made while the window was still being
# mapped can be lost.
activate_again() {
  is_active "$1" && return 0
  ((++activate_polls % 20 == 0)) && xdotool windowactivate "$1" >/dev/null 2>&1
  return 1
}
activate_polls=0

# Whether window $1 is mapped and framed by the window manager: until then
# clicks and keys may not reach it.
window_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable" &&
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "= "
}

# Waits for window $1 to be shown and gives it the focus.
wait_shown_and_activate() {
  wait_until "$step_timeout" window_shown "$1" || fail "window $1 ($(window_name "$1")) was never shown"
  activate "$1"
}

# Waits up to $2 seconds for process $1, a child of this shell, to end and
# sets exit_code. Call it directly, not in $(...): only this shell can wait.
# shellcheck disable=SC2034 # exit_code: read by the scripts that source this
wait_exit() {
  local deadline=$((SECONDS + $2))
  while alive "$1"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep "$poll_interval"
  done
  exit_code=0
  wait "$1" || exit_code=$?
}

# Starts the program in the work folder with the modules beside it; sets
# intro_pid. Extra arguments are environment assignments; the program's own
# arguments, if any, are in the array program_args.
program_args=()
start_program() {
  cp "$(dirname "$program")"/qzmus*.xm "$work"/ 2>/dev/null || true
  (cd "$work" && exec env "$@" "$program" "${program_args[@]}" >"$work/out.log" 2>&1) &
  intro_pid=$!
  pids+=("$intro_pid")
}

# Waits for a window named $1 of the program started last and sets
# window_id; fails with $2 when it does not come or the program ends first.
# Call it directly, not in $(...), so that a failure ends the script.
wait_program_window() {
  local deadline=$((SECONDS + startup_timeout))
  while :; do
    window_id=$(find_windows "$1" | head -n 1) || true
    [ -n "$window_id" ] && return 0
    alive "$intro_pid" || fail "$2 (the program ended)"
    [ $SECONDS -lt $deadline ] || fail "$2 within $startup_timeout s"
    sleep "$poll_interval"
  done
}

# Presses Start in the setup dialog of the program started last and waits
# until the intro window shows; fails saying which did not come. The start
# every measurement shares, on Linux and under Wine alike.
# shellcheck disable=SC2034 # read by the scripts that source this
readonly landscape_after=$((landscape_second + 2)) # seconds from Start until the landscape surely shows
press_start() {
  wait_program_window "SETUP" "the setup dialog did not appear"
  wait_shown_and_activate "$window_id"
  xdotool key Return
  wait_program_window "$intro_window_name" "the intro window did not appear"
}

# The window's name, e.g. to see the pause mark.
window_name() {
  xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

# Client-area geometry "x y w h" of a window, from xwininfo.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Outer geometry "x y w h" including the window manager's frame.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(client_geometry "$1")
  IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

# The track keys, heard in what SDL's disk driver writes to
# $work/sound.raw for the program in $intro. Each step waits for the sound
# file to hold what the check reads, however slowly it is written.
readonly sound_bytes_per_second=88200  # 16-bit stereo at 22050 Hz
readonly key_hold=1                    # seconds: held keys are read once a frame
sound_bytes() { stat -c %s "$work/sound.raw" 2>/dev/null || echo 0; }
sound_reaches() { [ "$(sound_bytes)" -ge "$1" ]; }
# Waits for the sound file to hold $1 bytes; $2 says what for.
wait_sound() {
  wait_until "$step_timeout" sound_reaches "$1" ||
    fail "the sound file stopped growing at $(sound_bytes) bytes, short of $1 ($2)"
}
# Holds key $1 a while and sets key_down and key_up to the sound file's
# size when it went down and up.
press_track_key() {
  activate "$intro"
  key_down=$(sound_bytes)
  xdotool keydown "$1"
  sleep "$key_hold"
  wait_sound $((key_down + sound_bytes_per_second / 4)) "while key $1 was held"
  xdotool keyup "$1"
  key_up=$(sound_bytes)
}
# What the check reads after a press: a quarter second, then 2.5 s and
# room for the other press to have been held twice as long.
after_press() { echo $((key_up + sound_bytes_per_second * 13 / 4 + 2 * (key_up - key_down))); }
# check_track_keys <seconds>: after that much of the first track, key 3
# starts the third track from its beginning, key 1 goes back to the first,
# key 3 starts the third again; the sound after both presses of key 3 must
# match and differ from what played before.
check_track_keys() {
  local lead_in_bytes down1 up1 down2 up2 next
  lead_in_bytes=$(python3 -c "print(int($1 * $sound_bytes_per_second) // 4 * 4)")
  wait_sound "$lead_in_bytes" "$1 s of the first track"
  press_track_key 3
  down1=$key_down up1=$key_up
  wait_sound "$(after_press)" "the third track after key 3"
  press_track_key 1
  next=$key_down
  wait_sound $((key_up + sound_bytes_per_second)) "the first track after key 1"
  press_track_key 3
  down2=$key_down up2=$key_up
  wait_sound "$(after_press)" "the third track after key 3 again"
  python3 "$(dirname "${BASH_SOURCE[0]}")/check_sound.py" "$work/sound.raw" "$down1" "$up1" "$down2" "$up2" "$next"
}
