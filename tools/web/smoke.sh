#!/usr/bin/env bash
# Builds tools/web/smoke against the web libraries (tools/web/deps.sh) with
# em++ and runs it under Node: SDL and a module through libopenmpt. Node
# reaches the module through emscripten's NODERAWFS.
#   tools/web/smoke.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-web-smoke}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emcc's JavaScript tools need acorn

prefix=$(bash "$root/tools/web/deps.sh")
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
read -ra cflags <<<"$(pkg-config --cflags sdl2 libopenmpt)"
read -ra libs <<<"$(pkg-config --libs sdl2 libopenmpt)"
mkdir -p "$build"
# The link flags cmake/web-libraries.cmake gives the program: exceptions, and
# the JavaScript functions SDL's audio code calls.
em++ -std=c++20 -O2 -fexceptions "${cflags[@]}" "$root/tools/web/smoke/smoke.cpp" -o "$build/smoke.js" \
  "${libs[@]}" -fexceptions "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$root/cmake/sdl2-library-funcs.json" \
  -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
echo "smoke: smoke.wasm is $(stat -c %s "$build/smoke.wasm") bytes"

status=0
node --no-experimental-fetch "$build/smoke.js" "$root/music/modules/qzmus1.xm" >"$build/smoke.log" 2>&1 || status=$?
cat "$build/smoke.log"
if [ "$status" -ne 0 ] || [ "$(tail -n 1 "$build/smoke.log")" != OK ]; then
  echo "smoke: FAILED under Node (exit $status)" >&2
  exit 1
fi
echo "smoke: passed under Node"
