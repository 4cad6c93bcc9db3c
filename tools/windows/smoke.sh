#!/usr/bin/env bash
# Builds tools/windows/smoke against the Windows libraries (tools/windows/deps.sh)
# and runs it under Wine in a private Xvfb: SDL window and renderer, a module
# through libopenmpt, WAV/FLAC/Ogg through the libsndfile DLL, an FLTK window.
# Also checks that the program needs no DLL but the system's and libsndfile's.
#   tools/windows/smoke.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-windows-smoke}

prefix=$(bash "$root/tools/windows/deps.sh")
cmake -S "$root/tools/windows/smoke" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DWIN_DEPS_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j 2
cp "$prefix/bin/libsndfile-1.dll" "$build/"

# Only Windows' own DLLs and libsndfile's: no compiler runtime to ship.
"$root/tools/windows/check_dlls.sh" "$build/smoke.exe" "$build/libsndfile-1.dll"

program=$build/smoke.exe
# shellcheck source=SCRIPTDIR/../../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source=SCRIPTDIR/wine.sh
source "$root/tools/windows/wine.sh"
trap 'wine_stop; cleanup' EXIT
start_display
wine_start
cp "$root/music/modules/qzmus1.xm" "$work/"
status=0
(cd "$build" && SDL_AUDIODRIVER=dummy wine smoke.exe 'Z:'"$work/qzmus1.xm" 'Z:'"$work/report.txt") \
  >"$work/out.log" 2>&1 || status=$?
cat "$work/report.txt" 2>/dev/null || fail "smoke.exe wrote no report (exit $status)"
[ "$status" -eq 0 ] || fail "smoke.exe exited with $status"
echo "smoke: passed under Wine"
