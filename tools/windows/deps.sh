#!/usr/bin/env bash
# Builds the libraries of the Windows (x86_64, mingw-w64) build from Debian 12's
# own source packages, once, into a cache folder outside every build tree:
#   ${MINI_INTRO_CACHE:-$HOME/.cache/mini-intro}/win64-<key>
# <key> changes with the source versions, this script, the shared scripts
# under tools/deps/ and the toolchain file.
# With the folder present the script only prints it. Its stdout is the prefix
# alone (--print-prefix prints it without building); the rest goes to stderr.
#
# Linking: everything under a permissive licence is built static. libsndfile
# (LGPL) is a DLL with libogg, libvorbis, FLAC and Opus linked into it, shipped
# beside the program. FLTK (LGPL with a static-linking exception) is static as
# its exception allows. Each library's licence lands in <prefix>/licenses/<name>/.
#
# Only what the program and its test program use is built: the libraries
# themselves, never their tests, examples, programs or documents; SDL without
# the subsystems the program never starts (haptic, sensors, power, locale,
# file system paths, URLs) and without OpenGL, OpenGL ES and Vulkan (it draws
# through SDL's Direct3D or software renderer); FLTK's core library alone
# (no image formats, forms or GL); GoogleTest without GoogleMock. libsndfile
# keeps every format it reads, with Ogg Vorbis, FLAC and Opus, as on Linux.
# Everything is compiled at -O2, as Debian compiles its packages.
#
# Each library is built by its own build system and installed by it, its
# pkg-config module or CMake package included: zlib by its configure and
# makefile, libopenmpt by its autotools, the others by their CMake.
#
# Speed: the sources are fetched by a background job while the libraries
# build; the libraries build in two lines side by side (the codecs and
# libsndfile; SDL, the font and dialog libraries and libopenmpt), so one
# line's configure steps, which use one core, overlap the other's compiling;
# each line compiles on half the cores while both run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
jobs=$(nproc)

# shellcheck source=SCRIPTDIR/../deps/debian_sources.sh
source "$root/tools/deps/debian_sources.sh"

# Source package, the -dev package of the Linux build whose version is taken,
# and that version as a fallback when the -dev package is not installed; in
# the order they are fetched.
# shellcheck disable=SC2034 # read by debian_sources.sh
packages=(
  "zlib zlib1g-dev 1:1.2.13.dfsg-1"
  "libsdl2 libsdl2-dev 2.26.5+dfsg-1"
  "libogg libogg-dev 1.3.5-3"
  "libvorbis libvorbis-dev 1.3.7-1"
  "flac libflac-dev 1.4.2+ds-2"
  "opus libopus-dev 1.3.1-3"
  "freetype libfreetype-dev 2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf libsdl2-ttf-dev 2.20.1+dfsg-2"
  "libsndfile libsndfile1-dev 1.2.0-1+deb12u1"
  "fltk1.3 libfltk1.3-dev 1.3.8-5"
  "googletest libgtest-dev 1.12.1-0.2"
  "libopenmpt libopenmpt-dev 0.6.9-1"
)
# Debian's mirror may no longer carry a superseded upstream tarball; FLTK 1.3's
# then comes from the next Debian release's fltk1.3 source (same 1.3 series,
# bug fixes only), fetched with apt as well.
debian_fallback_suite["fltk1.3"]=trixie
debian_versions

key=$( {
  debian_version_lines
  cat "$0" "$root/tools/deps/debian_sources.sh" "$toolchain" "$here"/patches/*.patch
} | sha256sum | cut -c1-16)
deps_begin win64 "$key" "${1:-}"
mkdir -p "$stage/bin"

# Background jobs end with the script, whichever way it ends.
trap 'stop_background; rm -rf "$work"' EXIT

debian_sources_setup "$work"
debian_fetch_ahead
background+=("$deb_fetcher")

# While both lines build, each compiles on half the cores; the line left
# alone at the end takes them all from its next library on.
line_jobs() {
  if [ -e "$work/one-line-left" ]; then echo "$jobs"; else echo $(((jobs + 1) / 2)); fi
}

# The compilers' flags for every library: -O2 and no assertions, as in
# Debian's packages (CMake's Release would give -O3).
release_flags="-O2 -DNDEBUG"

cmake_lib() { # cmake_lib <source dir> [--target <name>]... [options...]: configure, build, install into the stage
  local dir=$1 targets=()
  shift
  while [ "${1:-}" = --target ]; do
    targets+=(--target "$2")
    shift 2
  done
  cmake -S "$dir" -B "$dir/_build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWIN_DEPS_PREFIX="$stage" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$release_flags" -DCMAKE_CXX_FLAGS_RELEASE="$release_flags" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$dir.configure.log" 2>&1 ||
    { tail -n 40 "$dir.configure.log" >&2; return 1; }
  cmake --build "$dir/_build" -j "$(line_jobs)" "${targets[@]}" >"$dir.build.log" 2>&1 ||
    { tail -n 40 "$dir.build.log" >&2; return 1; }
  [ ${#targets[@]} -gt 0 ] || cmake --install "$dir/_build" >/dev/null
}

step() { echo "deps: $1 (${version[$1]}) at $((SECONDS - started)) s" >&2; }

# zlib by its own configure and makefile: the static library alone (its
# CMake build would make a DLL beside it).
build_zlib() {
  local d
  step zlib
  d=$(debian_fetched zlib)
  (cd "$d" && CHOST=$host CC=$host-gcc-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix \
    CFLAGS="$release_flags" ./configure --static --prefix="$stage" && make -j "$jobs" install) \
    >"$d.build.log" 2>&1 || { tail -n 40 "$d.build.log" >&2; return 1; }
  licenses zlib "$d" LICENSE
}

build_ogg() {
  local d
  step libogg
  d=$(debian_fetched libogg)
  cmake_lib "$d" -DINSTALL_DOCS=OFF
  licenses libogg "$d" COPYING
}

build_vorbis() {
  local d
  step libvorbis
  d=$(debian_fetched libvorbis)
  cmake_lib "$d"
  licenses libvorbis "$d" COPYING
}

# FLAC: the C library alone (its build makes helper libraries for its
# programs and a benchmark besides); installed by hand, as cmake --install
# wants every target built.
build_flac() {
  local d
  step flac
  d=$(debian_fetched flac)
  cmake_lib "$d" --target FLAC -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
  cmake --install "$d/_build" >/dev/null
  licenses flac "$d" COPYING.Xiph
}

# Opus through its CMake build (its autotools build costs ten times as long),
# in plain C: 1.3.1's CMake build would compile every file for SSE4.1 and AVX
# (which older processors lack), so those compiler checks are answered "no"
# and the run-time choice of SIMD code is left out; decoding a stream is cheap
# either way. The tarball lacks the one file that only sets a default build
# type, which a patch adds. No stack protector: on mingw it needs libssp,
# which the DLL would then need too.
build_opus() {
  local d
  step opus
  d=$(debian_fetched opus)
  apply_patches "$d" "$here/patches/opus-"*.patch
  cmake_lib "$d" -DOPUS_STACK_PROTECTOR=OFF -DOPUS_BUILD_PROGRAMS=OFF -DSSE4_1_SUPPORTED=OFF \
    -DAVX_SUPPORTED=OFF -DOPUS_X86_MAY_HAVE_SSE=OFF -DOPUS_X86_MAY_HAVE_SSE2=OFF \
    -DOPUS_X86_MAY_HAVE_SSE4_1=OFF -DOPUS_X86_MAY_HAVE_AVX=OFF
  licenses opus "$d" COPYING
}

# libsndfile: the one DLL. The codecs above go into it statically, and so
# does the C runtime support (libgcc), so it needs only system DLLs.
build_sndfile() {
  local d
  step libsndfile
  d=$(debian_fetched libsndfile)
  cmake_lib "$d" -DBUILD_SHARED_LIBS=ON -DENABLE_COMPATIBLE_LIBSNDFILE_NAME=ON \
    -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_EXPERIMENTAL=OFF \
    -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_REGTEST=OFF -DENABLE_CPACK=OFF \
    -DINSTALL_MANPAGES=OFF -DCMAKE_C_FLAGS=-DFLAC__NO_DLL \
    -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc -static"
  $host-strip --strip-unneeded "$stage/bin/libsndfile-1.dll"
  licenses libsndfile "$d" COPYING
}

# SDL: video, render (Direct3D 9, 11, 12 and software), events, keyboard,
# joystick (with the virtual joystick the tests attach, which comes with
# HIDAPI), audio (WASAPI, DirectSound, winmm, and the disk and dummy drivers
# the tests use), timers, threads; SDL2main for the GUI program.
build_sdl() {
  local d
  step libsdl2
  d=$(debian_fetched libsdl2)
  cmake_lib "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    -DSDL_FILESYSTEM=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_OFFSCREEN=OFF
  licenses SDL2 "$d" LICENSE.txt
}

build_freetype() {
  local d
  step freetype
  d=$(debian_fetched freetype)
  # With the zlib above: its own copy would clash with it in a static link.
  cmake_lib "$d" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  licenses freetype "$d" LICENSE.TXT docs/FTL.TXT
}

build_ttf() {
  local d
  step libsdl2-ttf
  d=$(debian_fetched libsdl2-ttf)
  cmake_lib "$d" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  licenses SDL2_ttf "$d" LICENSE.txt
}

# FLTK: the core library alone, the one the dialog links (its build makes
# the image, forms and bundled zlib, PNG and JPEG libraries besides), with
# its headers and the fltk-config its CMake writes for this build, which
# names the system libraries it needs (cmake --install wants every target
# built, so these are put in place here).
build_fltk() {
  local d
  step fltk1.3
  d=$(debian_fetched fltk1.3)
  cmake_lib "$d" --target fltk -DOPTION_BUILD_SHARED_LIBS=OFF -DFLTK_BUILD_TEST=OFF \
    -DFLTK_BUILD_EXAMPLES=OFF -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF \
    -DOPTION_USE_GL=OFF
  mkdir -p "$stage/include/FL"
  cp "$d"/FL/*.[hH] "$stage/include/FL/"
  cp "$d"/_build/FL/*.[hH] "$stage/include/FL/" # abi-version.h as configured
  cp "$d/_build/lib/libfltk.a" "$stage/lib/"
  install -m 755 "$d/_build/bin/fltk-config" "$stage/bin/"
  licenses FLTK "$d" COPYING
}

# libopenmpt by its autotools build (Debian's source is the autotools tree),
# static, with zlib from above; its configure adds what mingw needs (Unicode
# entry points, thread-safe exceptions, the system libraries in its
# pkg-config module). The codecs for samples inside modules (mpg123,
# Vorbis) are not needed by the modules the intro plays.
build_openmpt() {
  local d
  step libopenmpt
  d=$(debian_fetched libopenmpt)
  (cd "$d" && ./configure --host=$host --prefix="$stage" --disable-shared --enable-static \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc --with-zlib \
    --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-portaudio \
    --without-portaudiocpp --without-pulseaudio --without-sdl2 --without-sndfile --without-flac \
    CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-gcc-ar-posix RANLIB=$host-gcc-ranlib-posix \
    CFLAGS="$release_flags" CXXFLAGS="$release_flags" \
    PKG_CONFIG_LIBDIR="$stage/lib/pkgconfig" PKG_CONFIG_PATH= &&
    make -j "$(line_jobs)" && make install) >"$d.build.log" 2>&1 ||
    { grep -v '^libtool: compile' "$d.build.log" | tail -n 40 >&2; return 1; }
  licenses libopenmpt "$d" LICENSE
}

# GoogleTest for the Windows unit-test program only; never shipped.
build_googletest() {
  local d
  step googletest
  d=$(debian_fetched googletest)
  cmake_lib "$d" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF
  licenses googletest "$d" LICENSE
}

# zlib first (FreeType, FLTK and libopenmpt need it), then the two lines.
build_zlib
build_side_by_side "build_ogg build_vorbis build_flac build_opus build_sndfile build_googletest" \
  "build_sdl build_freetype build_ttf build_fltk build_openmpt"
wait "$deb_fetcher"
drop background "$deb_fetcher"

# Which sources went in, for the package's licence folder (LGPL asks that
# the source of libsndfile can be found).
debian_built_versions >"$stage/licenses/VERSIONS.txt"
rm -rf "$stage/share/doc" "$stage/share/man"
deps_end
