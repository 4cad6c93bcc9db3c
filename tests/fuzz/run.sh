#!/usr/bin/env bash
# Builds the sound-loading fuzzer in the sanitizers-and-fuzzer build (the
# CMake preset: clang, every library with the fuzzer's coverage) and runs it
# for a bounded time: run.sh <seconds>. The build is the preset's folder,
# build-fuzz, unless FUZZ_BUILD_DIR names another. Seeds are the intro's own
# modules and waves. A crash leaves its input in the build directory and
# fails the script.
set -euo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "${FUZZ_BUILD_DIR:-$root/build-fuzz}")

(cd "$root" && cmake --preset sanitizers-and-fuzzer -B "$build" >/dev/null)
cmake --build "$build" -j2 --target sound_load_fuzzer

corpus="$build/corpus"
mkdir -p "$corpus"
shopt -s nullglob
for seed in "$root"/music/modules/*.xm "$root"/assets/waves/*.wav; do
  cp -f "$seed" "$corpus/"
done
# A stream longer than its one-second buffer, so that the worker decoding
# ahead is fuzzed too: three seconds of 8 kHz 16-bit mono silence.
long="$corpus/long-stream.wav"
printf 'RIFF\xa4\xbb\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00' >"$long"
printf '\x02\x00\x10\x00data\x80\xbb\x00\x00' >>"$long"
head -c 48000 /dev/zero >>"$long"

cd "$build/bin"
# libFuzzer stops itself at max_total_time; the outer timeout only guards
# against a hang that it could not interrupt.
# FUZZ_RUNS and FUZZ_SEED make a run repeatable: the same inputs every time.
limits=(-max_total_time="$seconds")
[ -n "${FUZZ_RUNS:-}" ] && limits+=(-runs="$FUZZ_RUNS")
[ -n "${FUZZ_SEED:-}" ] && limits+=(-seed="$FUZZ_SEED")
timeout --signal=KILL $((seconds + 120)) ./sound_load_fuzzer "${limits[@]}" -timeout=10 \
  -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 "$corpus"
