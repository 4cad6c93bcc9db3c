#!/usr/bin/env bash
# Builds the libraries of the web build (emscripten, wasm32) from Debian 12's
# own source packages, once, into a cache folder outside every build tree:
#   ${MINI_INTRO_CACHE:-$HOME/.cache/mini-intro}/web-<key>
# <key> changes with the source versions, the emscripten version, this
# script, the shared script under tools/deps/ and the patches. With the folder
# present the script only prints it. Its stdout is the prefix alone
# (--print-prefix prints it without building); the rest goes to stderr.
#
# Each library is built by its own build system and installed by it, its
# pkg-config module included: SDL2 by its CMake (emcmake, emscripten's
# toolchain file), libopenmpt by its autotools (emconfigure, emmake). Both
# are static. SDL2: video, events, Web Audio, Gamepad API joysticks, timers,
# the software renderer, no threads, no OpenGL ES or EGL (the page draws on
# the canvas's 2D context; with them SDL's window code links emscripten's
# WebGL and EGL libraries into the program's script). libopenmpt: C and C++
# API, no zlib/mpg123/Ogg/Vorbis. The page carries no libsndfile: LGPL asks
# that its user can put in another build of it, which a page compiled into
# one program cannot offer, so the page plays modules only.
#
# What the page changes in the sources is a patch under tools/web/patches/
# (each says why on its first line), applied exactly or not at all: a later
# source that does not match stops the build.
#
# Speed: the two libraries build side by side, so one's configure step (which
# runs on one core) overlaps the other's compiling. Under emscripten every
# configure probe links a wasm program through emcc, seconds each, and SDL's
# CMake makes some two hundred: they are answered beforehand from
# sdl2-probes.cmake (cmake -C), the answers SDL's own CMake found with this
# emscripten and this SDL, which `deps.sh --sdl-probes` writes. With another
# emscripten or SDL the file is not taken and SDL probes for itself.
#
# A program links with -fexceptions (every object here is built with it) and
# with the JavaScript library functions SDL's audio code calls
# (cmake/web-libraries.cmake adds both). Each library's licence lands in
# <prefix>/licenses/<name>/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emcc's JavaScript tools need acorn
# Every object is built with C++ exceptions on: the program catches exceptions
# thrown through libopenmpt (and its callbacks may pass through C code).
# -O2 rather than -Os: -Os made a program's wasm about 16 % smaller but
# libopenmpt's mixing, which shares the page's one thread with drawing, about
# half as fast.
flags="-O2 -fexceptions -DNDEBUG"

for tool in emcc em++ emcmake emconfigure emmake cmake ninja make patch apt-get; do
  command -v "$tool" >/dev/null || {
    echo "deps: $tool is missing (apt-get install emscripten cmake ninja-build make patch)" >&2
    exit 1
  }
done

# shellcheck source=SCRIPTDIR/../deps/debian_sources.sh
source "$root/tools/deps/debian_sources.sh"

# Source package, the -dev package of the Linux build whose version is taken,
# and that version as a fallback when the -dev package is not installed; in
# the order they are fetched (libopenmpt's build is the longer).
# shellcheck disable=SC2034 # read by debian_sources.sh
packages=(
  "libopenmpt libopenmpt-dev 0.6.9-1"
  "libsdl2 libsdl2-dev 2.26.5+dfsg-1"
)
debian_versions
patches=("$here"/patches/*.patch)

emcc_version=$(emcc --version | sed -n 1p)
key=$( {
  debian_version_lines
  echo "$emcc_version"
  cat "$0" "$root/tools/deps/debian_sources.sh" "${patches[@]}" "$here/sdl2-probes.cmake"
} | sha256sum | cut -c1-16)
sdl_probes=$here/sdl2-probes.cmake
# The first lines of sdl2-probes.cmake: what its answers hold for.
probes_for() {
  echo "# emcc: $emcc_version"
  echo "# libsdl2: ${version[libsdl2]}"
}

# sdl_configure <source dir> [cmake options...]: SDL2's CMake configure step.
sdl_configure() {
  local d=$1
  shift
  emcmake cmake -S "$d" -B "$d/_build" -G Ninja -Wno-dev "$@" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$flags" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_OPENGLES=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_VIRTUAL_JOYSTICK=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
    >"$d.configure.log" 2>&1 || { tail -n 40 "$d.configure.log" >&2; return 1; }
}

# probe_answers <CMakeCache.txt>: the cached results of the checks (CMake
# keeps each as an INTERNAL entry of the check's name), as cmake -C reads them;
# not SDL's own options, which the command line sets (an option that depends
# on one switched off becomes INTERNAL too).
probe_answers() {
  sed -n '/^\(CMAKE_\|FIND_PACKAGE_\|SDL_\)/d; s/^\([A-Za-z][A-Za-z0-9_]*\):INTERNAL=\(.*\)$/set(\1 "\2" CACHE INTERNAL "")/p' "$1" |
    LC_ALL=C sort
}

if [ "${1:-}" = --sdl-probes ]; then
  # SDL configured with every probe made, in a folder of its own; the
  # answers (the cached results of its checks) go to stdout.
  exec 3>&1 1>&2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  stage=$work/prefix started=$SECONDS
  debian_sources_setup "$work"
  sdl=$(debian_fetch libsdl2)
  apply_patches "$sdl" "$here/patches/sdl2-"*.patch
  sdl_configure "$sdl"
  {
    echo "# SDL2's configure probes under emscripten as SDL's own CMake answered them,"
    echo "# for tools/web/deps.sh (cmake -C); written by tools/web/deps.sh --sdl-probes."
    probes_for
    probe_answers "$sdl/_build/CMakeCache.txt"
  } >&3
  echo "deps: SDL2 probed in $((SECONDS - started)) s" >&2
  exit 0
fi

deps_begin web "$key" "${1:-}"

# Background jobs end with the script, whichever way it ends.
trap 'stop_background; rm -rf "$work"' EXIT

debian_sources_setup "$work"
debian_fetch_ahead
background+=("$deb_fetcher")

step() { echo "deps: $1 (${version[$1]}) at $((SECONDS - started)) s" >&2; }

# SDL2 by its CMake, with the subsystems the page uses; SDL's emscripten
# defaults leave out what the browser lacks (shared library, assembly,
# dynamic loading, CPU inspection). Off besides: HIDAPI's game controller
# drivers and the virtual joystick (the page reads controllers through the
# Gamepad API), the dummy and offscreen video drivers; with them the
# program's wasm was 210 kB larger (1.90 MB against 1.69 MB).
build_sdl() {
  local d
  d=$(debian_fetched libsdl2)
  step libsdl2
  apply_patches "$d" "$here/patches/sdl2-"*.patch
  if [ "$(head -n 4 "$sdl_probes" | tail -n 2)" = "$(probes_for)" ]; then
    sdl_configure "$d" -C "$sdl_probes"
  else
    echo "deps: $(basename "$sdl_probes") holds for another emscripten or SDL; SDL probes for itself" >&2
    sdl_configure "$d"
  fi
  echo "deps: SDL2 configured at $((SECONDS - started)) s" >&2
  cmake --build "$d/_build" -j "$jobs" >"$d.build.log" 2>&1 || { tail -n 40 "$d.build.log" >&2; return 1; }
  cmake --install "$d/_build" >/dev/null
  licenses SDL2 "$d" LICENSE.txt
  echo "deps: SDL2 built at $((SECONDS - started)) s" >&2
}

# libopenmpt by its autotools build (its config.sub knows no
# wasm32-unknown-emscripten; the triple only names the target here, emcc
# decides). The library alone, static, without optional codecs.
build_openmpt() {
  local d
  d=$(debian_fetched libopenmpt)
  step libopenmpt
  apply_patches "$d" "$here/patches/libopenmpt-"*.patch
  (cd "$d" && emconfigure ./configure --host=wasm32-unknown-linux --prefix="$stage" \
    --disable-shared --enable-static --disable-openmpt123 --disable-examples --disable-tests \
    --disable-doxygen-doc --without-zlib --without-mpg123 --without-ogg --without-vorbis \
    --without-vorbisfile --without-portaudio --without-portaudiocpp --without-pulseaudio \
    --without-sdl2 --without-sndfile --without-flac CFLAGS="$flags" CXXFLAGS="$flags") \
    >"$d.configure.log" 2>&1 || { tail -n 40 "$d.configure.log" >&2; return 1; }
  echo "deps: libopenmpt configured at $((SECONDS - started)) s" >&2
  (cd "$d" && emmake make -j "$jobs" && make install) >"$d.build.log" 2>&1 ||
    { grep -v '^libtool: compile' "$d.build.log" | tail -n 40 >&2; return 1; }
  licenses libopenmpt "$d" LICENSE
  echo "deps: libopenmpt built at $((SECONDS - started)) s" >&2
}

build_side_by_side build_openmpt build_sdl
wait "$deb_fetcher"
drop background "$deb_fetcher"

# Which sources went in; nothing of the libraries' documents.
debian_built_versions >"$stage/licenses/VERSIONS.txt"
rm -rf "$stage/share/doc" "$stage/share/man"
deps_end
