#!/usr/bin/env bash
# The Windows build's CMAKE_CROSSCOMPILING_EMULATOR (the windows preset),
# which ctest puts before each Windows test program: runs one Windows program
# under Wine, in a prefix of its own and a private Xvfb, in the current
# folder, and ends with its exit code.
#   wine_emulator.sh <program.exe> [arguments...]
set -euo pipefail
program=$(realpath "$1")
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=SCRIPTDIR/../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source=SCRIPTDIR/wine.sh
source "$root/tools/windows/wine.sh"
trap 'wine_stop; cleanup' EXIT
start_display
wine_start || fail "the Wine prefix could not be made"
status=0
wine "$program" "$@" || status=$?
[ $status -eq 0 ] || echo "$(basename "$program") under Wine exited with $status" >&2
exit $status
