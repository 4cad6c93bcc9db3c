#!/usr/bin/env bash
# Runs the Windows unit-test program under Wine, in a prefix of its own and a
# private Xvfb, on SDL's dummy drivers like the Linux run.
#   unit_tests.sh <intro_tests.exe> [gtest options...]
tests=$(realpath "$1")
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$tests
source "$root/tests/e2e/lib.sh"
source "$root/tools/windows/wine.sh"
trap 'wine_stop; cleanup' EXIT
start_display
wine_start || fail "the Wine prefix could not be made"
mkdir -p "$work/run"
status=0
(cd "$work/run" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy wine "$tests" "$@") || status=$?
[ $status -eq 0 ] || fail "intro_tests.exe under Wine exited with $status"
