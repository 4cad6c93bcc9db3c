#!/usr/bin/env bash
# mini-intro --record, end to end: a short recording checked by ffprobe, its
# pictures and sound against the intro drawn and mixed headless, and the
# ways a recording must fail: an output it cannot write, an interruption,
# options it does not know, a track that does not load.
# Usage: record.sh <mini-intro> <render-frames> <source-dir>
set -euo pipefail
program=$(realpath "$1")
render=$(realpath "$2")
check="python3 $3/tests/e2e/check_record.py"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/err.log" ] && { echo "the program said:" >&2; cat "$work/err.log" >&2; }
  exit 1
}
cd "$(dirname "$program")"  # the modules are read from the current folder

# 33 seconds at the default 3x reach the landscape (from second 31); two at
# 1x show the other size.
"$program" --record "$work/video.mp4" --seconds 33 2>"$work/err.log" || fail "the recording failed"
grep -q "wrote $work/video.mp4" "$work/err.log" || fail "no summary"
[ "$(grep -c $'\r' "$work/err.log")" -eq 0 ] || fail "a progress line although the error stream is no terminal"
$check probe "$work/video.mp4" 960 720 1980
"$program" --record "$work/small.mp4" --seconds 2 --scale 1 2>"$work/err.log" || fail "the 1x recording failed"
$check probe "$work/small.mp4" 320 240 120

# The same frames and sound drawn headless: a title, the caption, the
# spiral, and the landscape with the sled and the score.
"$render" --timeline "$work/ref" 33 100 1000 1500 1950 || fail "render-frames --timeline failed"
$check frames "$work/video.mp4" "$work/ref" 3 100 1000 1500 1950
$check sound "$work/video.mp4" "$work/ref"

# An output that cannot be written fails at once, says why and leaves
# nothing behind.
mkdir "$work/out" "$work/locked"
chmod 555 "$work/locked"
as_other=()
[ "$(id -u)" -eq 0 ] && as_other=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
for target in "$work/missing/present.mp4" "$work/out" "$work/locked/present.mp4"; do
  runner=()
  [[ $target == */locked/* ]] && runner=("${as_other[@]}")
  status=0
  "${runner[@]}" "$program" --record "$target" --seconds 1 2>"$work/err.log" || status=$?
  [ "$status" -eq 1 ] || fail "recording to $target: exit code $status, wanted 1"
  grep -q "cannot write $target" "$work/err.log" || fail "recording to $target: no message"
  leftovers=$(find "$work/out" "$work/locked" -mindepth 1 | wc -l)
  [ "$leftovers" -eq 0 ] || fail "recording to $target left files behind"
done

# Interrupted (Ctrl+C, or terminated), it removes its partial file.
for signal in INT TERM; do
  "$program" --record "$work/out/long.mp4" --scale 1 2>"$work/err.log" &
  pid=$!
  pids+=("$pid")
  for _ in $(seq 300); do
    [ -s "$work/out/long.mp4.partial" ] && break
    sleep 0.1
  done
  [ -s "$work/out/long.mp4.partial" ] || fail "the partial file did not come up within 30 s"
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  want=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$want" ] || fail "after SIG$signal: exit code $status, wanted $want"
  [ -z "$(ls -A "$work/out")" ] || fail "after SIG$signal: left $(ls -A "$work/out")"
done

# Options it does not know print the usage and exit 2.
for options in "--frobnicate" "--record" "--record x.mp4 --scale 7" "--record x.mp4 --track 0" "--tail 3"; do
  status=0
  # shellcheck disable=SC2086
  "$program" $options 2>"$work/err.log" || status=$?
  [ "$status" -eq 2 ] || fail "mini-intro $options: exit code $status, wanted 2"
  grep -q "usage: mini-intro" "$work/err.log" || fail "mini-intro $options: no usage"
done
"$program" --help | grep -q -- "--record FILE" || fail "--help does not list --record"

# A track that does not load: a clear message and a video without music.
mkdir "$work/empty"
(cd "$work/empty" && "$program" --record "$work/silent.mp4" --track 3 --seconds 1 2>"$work/err.log") ||
  fail "recording without modules failed"
grep -q "track 3 (qzmus3.xm in the current folder) could not be loaded" "$work/err.log" ||
  fail "no message for the missing track"
$check probe "$work/silent.mp4" 960 720 60
echo "record: all checks passed"
