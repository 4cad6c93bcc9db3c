#!/usr/bin/env bash
# Measures a whole recording:
#   tools/measure_record.sh build/bin/mini-intro [FILE.mp4] [options...]
# Records the present (options as for --record, e.g. --scale 1) into FILE.mp4
# or a temporary folder and prints the frames a second, the multiple of real
# time, CPU seconds and the file's size. Wall-clock figures depend on what
# else the machine is doing; the CPU seconds less so.
set -euo pipefail
program=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
video=$work/present.mp4
if [[ ${1:-} == *.mp4 ]]; then
  video=$(realpath "$1")
  shift
fi
cd "$(dirname "$program")"  # the modules sit beside the program
/usr/bin/time -f "%e %U %S" -o "$work/time" "$program" --record "$video" "$@" 2>"$work/log"
read -r wall user sys <"$work/time"
frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets \
  -of default=nw=1:nk=1 "$video")
size=$(stat -c %s "$video")
awk -v f="$frames" -v w="$wall" -v u="$user" -v s="$sys" -v b="$size" 'BEGIN {
  video = f / 60
  printf "frames %d (%.1f s of video)\n", f, video
  printf "wall %.1f s: %.0f frames a second, %.2fx real time\n", w, f / w, video / w
  printf "CPU %.1f s (user %.1f, system %.1f): %.2fx real time per CPU second\n", u + s, u, s, video / (u + s)
  printf "file %.1f MB (%.0f kbit/s)\n", b / 1e6, b * 8 / video / 1000
}'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
