# Shared by the end-to-end scripts: a private X display with a window
# manager, windows found by name, screenshots, and cleanup on every exit.
# Source it after setting `program` (the mini-intro binary).

set -euo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "windows:" >&2
  wmctrl -l >&2 2>/dev/null || true
  if [ -s "$work/out.log" ]; then
    echo "the program said:" >&2
    cat "$work/out.log" >&2
  fi
  exit 1
}

# A display of our own, with a window manager so windows get frames, focus
# and close commands as on a desktop.
start_display() {
  local n
  display=""
  for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
}

# The ids of the managed windows whose names match the extended regular
# expression $1. The window manager's list is used because it reads UTF-8
# names, which not every X tool does.
find_windows() {
  wmctrl -l 2>/dev/null | while read -r id _ _ name; do
    if printf '%s\n' "$name" | grep -qE -- "$1"; then printf '%d\n' "$id"; fi
  done
}

# Waits up to $2 seconds for a window whose name matches $1 and prints its id.
wait_window() {
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(find_windows "$1" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for no window to match $1.
wait_gone() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    [ -z "$(find_windows "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for the window with id $1 to close.
wait_closed() {
  local deadline=$((SECONDS + $2)) hex
  hex=$(printf '0x%08x' "$1")
  while [ $SECONDS -lt $deadline ]; do
    wmctrl -l 2>/dev/null | grep -q "^$hex " || return 0
    sleep 0.05
  done
  return 1
}

# Waits up to $2 seconds for process $1, a child of this shell, to end and
# sets exit_code. Call it directly, not in $(...): only this shell can wait.
wait_exit() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    if ! kill -0 "$1" 2>/dev/null; then
      exit_code=0
      wait "$1" || exit_code=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Starts the program in the work folder with the modules beside it; sets
# intro_pid. Extra arguments are environment assignments.
start_program() {
  cp "$(dirname "$program")"/qzmus*.xm "$work"/ 2>/dev/null || true
  (cd "$work" && exec env "$@" "$program" >"$work/out.log" 2>&1) &
  intro_pid=$!
  pids+=($intro_pid)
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
