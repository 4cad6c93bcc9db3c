#!/usr/bin/env bash
# Builds the libraries of the web build (emscripten, wasm32) from Debian 12's
# own source packages, once, into a cache folder outside every build tree:
#   ${MINI_INTRO_CACHE:-$HOME/.cache/mini-intro}/web-<key>
# <key> changes with the source versions, the emscripten version, this script
# and the shared scripts under tools/deps/. With the folder present the
# script only prints it. Its stdout is the prefix alone (--print-prefix
# prints it without building); the rest goes to stderr.
#
# Both libraries are static: SDL2 (video, events, Web Audio, Gamepad API
# joysticks, timers, software and GLES2 renderers, no threads) and libopenmpt
# (C and C++ API, no zlib/mpg123/Ogg/Vorbis). The page carries no libsndfile:
# LGPL asks that its user can put in another build of it, which a page
# compiled into one program cannot offer, so the page plays modules only.
#
# Speed: no configure step runs. Each library's configure probes cost minutes
# under emscripten (every probe links a wasm program) while the answers are
# fixed for one emscripten version, so the sources are compiled straight from
# the libraries' own file lists with configuration headers suited to
# emscripten, both in one ninja build. Compiles call emscripten's clang
# directly with the flags `emcc --cflags` reports (what emcc itself runs),
# which saves emcc's start-up per file, and the headers most of libopenmpt's
# sources start with are precompiled once.
#
# Each library's licence lands in <prefix>/licenses/<name>/. A program gets
# its flags from pkg-config (PKG_CONFIG_LIBDIR=<prefix>/lib/pkgconfig):
#   --cflags sdl2 libopenmpt: -I<prefix>/include -I<prefix>/include/SDL2
#   --libs   sdl2 libopenmpt: -L<prefix>/lib -lSDL2
#      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@<prefix>/lib/sdl2-library-funcs.json
#      -sMINIFY_HTML=0 -lopenmpt -fexceptions
# The file names the JavaScript functions SDL's audio code calls
# ($autoResumeAudioContext, $dynCall). The program compiles its own code with
# -fexceptions too.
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
common_flags=(-O2 -fexceptions -DNDEBUG)

for tool in emcc em++ emar ninja apt-get; do
  command -v "$tool" >/dev/null || { echo "deps: $tool is missing (apt-get install emscripten ninja-build)" >&2; exit 1; }
done

# shellcheck source=SCRIPTDIR/../deps/debian_sources.sh
source "$root/tools/deps/debian_sources.sh"

# Source package, the -dev package of the Linux build whose version is taken,
# and that version as a fallback when the -dev package is not installed.
# shellcheck disable=SC2034 # read by debian_sources.sh
packages=(
  "libsdl2 libsdl2-dev 2.26.5+dfsg-1"
  "libopenmpt libopenmpt-dev 0.6.9-1"
)
debian_versions

emcc_version=$(emcc --version | sed -n 1p)
key=$( {
  debian_version_lines
  echo "$emcc_version"
  cat "$0" "$root/tools/deps/debian_sources.sh" "$root/tools/deps/ninja_sources.sh"
} | sha256sum | cut -c1-16)
deps_begin web "$key" "${1:-}"
mkdir -p "$work/obj"

debian_sources_setup "$work"
sdl=$(debian_fetch libsdl2)
mpt=$(debian_fetch libopenmpt)
echo "deps: sources fetched at $((SECONDS - started)) s" >&2

# The page's player takes the module formats the intro's music was written
# for and its boxes name: MOD (with the 15-sample kind), S3M, XM and IT (MPTM
# included), the ones FMUSIC_GetType numbers 1 to 4. libopenmpt's other
# loaders and its unpackers of packed containers (MMCMP, PP20, XPK, UMX) stay
# out: they were 274 kB of the wasm's 2.40 MB, 167 kB of it packed.
# A file of another format is refused as "Unknown file format", as any file
# that is no module is.
keep_formats='XM|IT|S3M|MOD|M15'
# Load_ams and Load_dmf stay in the list for the sample unpackers the
# sample reader calls; their loaders go with the others at link time.
keep_loaders='Load_(xm|it|s3m|mod|ams|dmf)'
sed -i -E "/^\s*MPT_DECLARE_FORMAT\(\w+\),/{/MPT_DECLARE_FORMAT\(($keep_formats)\),/!d}
  /ProbeFileHeader(MMCMP|PP20|XPK|UMX)\(file|Unpack(XPK|PP20|MMCMP|UMX)\(containerItems/d" "$mpt/soundlib/Sndfile.cpp"
sed -i -E "/^MPT_FILES_SOUNDLIB \+= soundlib\/(Container(MMCMP|PP20|UMX|XPK)|UMXTools|[Ll]oad_\w+)\.cpp$/{/$keep_loaders\.cpp$/!d}" \
  "$mpt/Makefile.am"
formats=$(grep -cE '^\s*MPT_DECLARE_FORMAT\(\w+\),' "$mpt/soundlib/Sndfile.cpp")
loaders=$(grep -cE '^MPT_FILES_SOUNDLIB \+= soundlib/[Ll]oad_\w+\.cpp$' "$mpt/Makefile.am")
if [ "$formats" != 5 ] || [ "$loaders" != 6 ] || grep -qE 'Unpack(XPK|PP20|MMCMP|UMX)\(' "$mpt/soundlib/Sndfile.cpp"; then
  echo "deps: libopenmpt's format list is not the one expected ($formats formats, $loaders loaders)" >&2
  exit 1
fi
# SDL's page mouse makes a colour cursor by converting its picture, which
# brings every blitter of SDL along (a fifth of SDL's code in the wasm). The
# program only shows and hides the browser's own cursor, so SDL is left
# without colour cursors (SDL_CreateColorCursor reports it unsupported).
sed -i '/mouse->CreateCursor *= Emscripten_CreateCursor;/d' "$sdl/src/video/emscripten/SDL_emscriptenmouse.c"
if grep -q 'mouse->CreateCursor' "$sdl/src/video/emscripten/SDL_emscriptenmouse.c"; then
  echo "deps: SDL's page mouse is not the one expected" >&2
  exit 1
fi
# The page draws on the canvas's 2D context, so SDL goes without OpenGL ES
# and EGL: with them its window code links emscripten's WebGL and EGL
# libraries into the program's script.
sed -i -E 's|^#define (SDL_VIDEO_OPENGL_ES2\|SDL_VIDEO_OPENGL_EGL\|SDL_VIDEO_RENDER_OGL_ES2) 1$|/* #undef \1 */|' \
  "$sdl/include/SDL_config_emscripten.h"
if grep -qE '^#define SDL_VIDEO_(OPENGL|RENDER_OGL)' "$sdl/include/SDL_config_emscripten.h"; then
  echo "deps: SDL's configuration for the page is not the one expected" >&2
  exit 1
fi

# --- compilers: emscripten's clang and the flags emcc would give it.
clang_of() { # clang_of <emcc|em++> <c|cpp>: the clang that emcc runs to compile
  local probe=$work/probe.$2
  : >"$probe"
  "$1" -v -c "$probe" -o "$probe.o" 2>&1 | sed -n 's/^ *"\([^"]*clang[^"]*\)" .*/\1/p' | sed -n 1p
}
cc="$(clang_of emcc c) $(emcc "${common_flags[@]}" --cflags)"
cxx="$(clang_of em++ cpp) $(em++ "${common_flags[@]}" --cflags)"

# --- ninja file: one build for both libraries.
# shellcheck source=SCRIPTDIR/../deps/ninja_sources.sh
source "$root/tools/deps/ninja_sources.sh"
ninja_file=$work/build.ninja
ar="emar rcs"
pch_kind=clang
ninja_rules

# libopenmpt first: its C++ sources are the longest compiles, best started
# early. No optional libraries.
ninja_openmpt "$mpt" "$work/obj" "$stage/lib/libopenmpt.a"

# SDL2: the source folders its CMakeLists.txt takes for emscripten, with the
# configuration of include/SDL_config_emscripten.h (which SDL_config.h picks
# for emscripten): threads off (generic thread stubs), haptic and sensors as
# dummies, emscripten video, audio, joystick, filesystem, power, locale, URL.
sdl_dirs="src src/atomic src/audio src/cpuinfo src/dynapi src/events src/file src/joystick
  src/haptic src/hidapi src/libm src/locale src/misc src/power src/render src/render/*/
  src/sensor src/stdlib src/thread src/timer src/video src/video/yuv2rgb
  src/audio/emscripten src/audio/dummy src/audio/disk src/filesystem/emscripten
  src/joystick/emscripten src/power/emscripten src/locale/emscripten src/misc/emscripten
  src/timer/unix src/video/emscripten src/loadso/dlopen src/thread/generic src/haptic/dummy
  src/sensor/dummy"
# shellcheck disable=SC2086 # the folder list is split and globbed on purpose
mapfile -t sdl_sources < <(cd "$sdl" && find $sdl_dirs -maxdepth 1 -name '*.c' | sed 's|//|/|' | LC_ALL=C sort)
sdl_major=$(sed -n 's/^#define SDL_MAJOR_VERSION *\([0-9]*\)/\1/p' "$sdl/include/SDL_version.h")
sdl_minor=$(sed -n 's/^#define SDL_MINOR_VERSION *\([0-9]*\)/\1/p' "$sdl/include/SDL_version.h")
sdl_patch=$(sed -n 's/^#define SDL_PATCHLEVEL *\([0-9]*\)/\1/p' "$sdl/include/SDL_version.h")
sdl_flags="-I$sdl/include -idirafter $sdl/src/video/khronos -fno-strict-aliasing -fvisibility=hidden \
-DSDL_BUILD_MAJOR_VERSION=$sdl_major -DSDL_BUILD_MINOR_VERSION=$sdl_minor -DSDL_BUILD_MICRO_VERSION=$sdl_patch"
ninja_compile cc "$work/obj/sdl" "$sdl" "$sdl_flags" "" "${sdl_sources[@]}"
ninja_archive "$stage/lib/libSDL2.a"

echo "deps: compiling $ninja_openmpt_sources libopenmpt and ${#sdl_sources[@]} SDL2 sources" >&2
ninja -C "$work" -j "$jobs" >"$work/build.log" 2>&1 || { grep -v '^\[' "$work/build.log" | tail -n 60 >&2; exit 1; }

# --- headers, pkg-config modules, licences.
mkdir -p "$stage/include/SDL2"
cp "$sdl"/include/*.h "$stage/include/SDL2/"
ninja_openmpt_headers "$mpt" "$stage/include"

# SDL's audio code calls these JavaScript library functions from EM_ASM blocks,
# which emscripten cannot see as dependencies; emscripten's own SDL2 port adds
# them the same way. A file keeps the '$' names off every command line. The
# link flags in sdl2.pc also turn off emscripten 3.1.6's HTML minifier, which
# fails on Debian when the output is an .html page (and is unused otherwise).
echo '["$autoResumeAudioContext", "$dynCall"]' >"$stage/lib/sdl2-library-funcs.json"

mpt_version=$(sed -n 's/^LIBOPENMPT_VERSION_\(MAJOR\|MINOR\|PATCH\)=\([0-9]*\)/\2/p' "$mpt/libopenmpt/libopenmpt_version.mk" | paste -sd.)
pc() { # pc <file> <name> <description> <version> <libs> <cflags>
  printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: %s\nDescription: %s\nVersion: %s\nLibs: %s\nCflags: %s\n' \
    "$stage" "$2" "$3" "$4" "$5" "$6" >"$stage/lib/pkgconfig/$1"
}
pc sdl2.pc sdl2 "Simple DirectMedia Layer (emscripten, no threads)" "$sdl_major.$sdl_minor.$sdl_patch" \
  '-L${libdir} -lSDL2 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${libdir}/sdl2-library-funcs.json -sMINIFY_HTML=0' \
  '-I${includedir} -I${includedir}/SDL2'
pc libopenmpt.pc libopenmpt "Tracker module player based on OpenMPT (emscripten)" "$mpt_version" \
  '-L${libdir} -lopenmpt -fexceptions' '-I${includedir}'

licenses SDL2 "$sdl" LICENSE.txt
licenses libopenmpt "$mpt" LICENSE
# Which sources went in.
debian_built_versions >"$stage/licenses/VERSIONS.txt"
deps_end
