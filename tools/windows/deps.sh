#!/usr/bin/env bash
# Builds the libraries of the Windows (x86_64, mingw-w64) build from Debian 12's
# own source packages, once, into a cache folder outside every build tree:
#   ${MINI_INTRO_CACHE:-$HOME/.cache/mini-intro}/win64-<key>
# <key> changes with the source versions, this script, the shared fetching
# script (tools/deps/debian_sources.sh) and the toolchain file.
# With the folder present the script only prints it. Its stdout is the prefix
# alone (--print-prefix prints it without building); the rest goes to stderr.
#
# Linking: everything under a permissive licence is built static. libsndfile
# (LGPL) is a DLL with libogg, libvorbis, FLAC and Opus linked into it, shipped
# beside the program. FLTK (LGPL with a static-linking exception) is static as
# its exception allows. Each library's licence lands in <prefix>/licenses/<name>/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
jobs=$(nproc)

# shellcheck source=SCRIPTDIR/../deps/debian_sources.sh
source "$root/tools/deps/debian_sources.sh"

# Source package, the -dev package of the Linux build whose version is taken,
# and that version as a fallback when the -dev package is not installed.
# shellcheck disable=SC2034 # read by debian_sources.sh
packages=(
  "zlib zlib1g-dev 1:1.2.13.dfsg-1"
  "libogg libogg-dev 1.3.5-3"
  "libvorbis libvorbis-dev 1.3.7-1"
  "flac libflac-dev 1.4.2+ds-2"
  "opus libopus-dev 1.3.1-3"
  "libsndfile libsndfile1-dev 1.2.0-1+deb12u1"
  "libsdl2 libsdl2-dev 2.26.5+dfsg-1"
  "freetype libfreetype-dev 2.12.1+dfsg-5+deb12u4"
  "libsdl2-ttf libsdl2-ttf-dev 2.20.1+dfsg-2"
  "fltk1.3 libfltk1.3-dev 1.3.8-5"
  "libopenmpt libopenmpt-dev 0.6.9-1"
  "googletest libgtest-dev 1.12.1-0.2"
)
# Debian's mirror may no longer carry a superseded upstream tarball; FLTK 1.3's
# then comes from the next Debian release's fltk1.3 source (same 1.3 series,
# bug fixes only), fetched with apt as well.
debian_fallback_suite["fltk1.3"]=trixie
debian_versions

key=$( {
  debian_version_lines
  cat "$0" "$root/tools/deps/debian_sources.sh" "$toolchain"
} | sha256sum | cut -c1-16)
deps_begin win64 "$key" "${1:-}"
mkdir -p "$stage/bin"

debian_sources_setup "$work"

cmake_lib() { # cmake_lib <source dir> [options...]: configure, build, install into the stage
  local dir=$1
  shift
  cmake -S "$dir" -B "$dir/_build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWIN_DEPS_PREFIX="$stage" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" >"$dir.configure.log" 2>&1 ||
    { tail -n 40 "$dir.configure.log" >&2; exit 1; }
  cmake --build "$dir/_build" -j "$jobs" >"$dir.build.log" 2>&1 ||
    { tail -n 40 "$dir.build.log" >&2; exit 1; }
  cmake --install "$dir/_build" >/dev/null
}

autotools_lib() { # autotools_lib <source dir> [configure options...]: static, into the stage
  local dir=$1
  shift
  (
    cd "$dir"
    PKG_CONFIG_LIBDIR=$stage/lib/pkgconfig PKG_CONFIG_PATH='' ./configure --host=$host \
      --prefix="$stage" CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS=-O2 CXXFLAGS=-O2 \
      --enable-static --disable-shared "$@" >"$dir.configure.log" 2>&1 ||
      { tail -n 40 "$dir.configure.log" >&2; exit 1; }
    make -j "$jobs" >"$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log" >&2; exit 1; }
    make install >/dev/null
  )
}

step() { echo "deps: $1 (${version[$1]}) at $((SECONDS - started)) s" >&2; }

# zlib: fourteen C files into a plain static libz.a (Debian's tarball has no
# Windows makefile, and zlib's CMake build makes a DLL alongside).
step zlib
d=$(debian_fetch zlib)
(
  cd "$d"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    $host-gcc-posix -O2 -c "$f.c" -o "$f.o"
  done
  $host-gcc-ar-posix rcs libz.a ./*.o
)
cp "$d/libz.a" "$stage/lib/"
cp "$d/zlib.h" "$d/zconf.h" "$stage/include/"
zver=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$d/zlib.h")
printf 'prefix=%s\nlibdir=${prefix}/lib\nincludedir=${prefix}/include\n\nName: zlib\nDescription: zlib compression library\nVersion: %s\nLibs: -L${libdir} -lz\nCflags: -I${includedir}\n' \
  "$stage" "$zver" >"$stage/lib/pkgconfig/zlib.pc"
licenses zlib "$d" LICENSE

step libogg
d=$(debian_fetch libogg)
cmake_lib "$d" -DINSTALL_DOCS=OFF
licenses libogg "$d" COPYING

step libvorbis
d=$(debian_fetch libvorbis)
cmake_lib "$d"
licenses libvorbis "$d" COPYING

step flac
d=$(debian_fetch flac)
cmake_lib "$d" -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOCS=OFF \
  -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF -DWITH_FORTIFY_SOURCE=OFF
licenses flac "$d" COPYING.Xiph

# Opus: its 1.3.1 tarball lacks a file its CMake build includes; autotools.
step opus
d=$(debian_fetch opus)
# Its configure adds _FORTIFY_SOURCE unless one is set; on mingw that needs
# libssp, which the DLL would then need too.
autotools_lib "$d" --disable-doc --disable-extra-programs --disable-stack-protector \
  "CFLAGS=-O2 -D_FORTIFY_SOURCE=0"
licenses opus "$d" COPYING

# libsndfile: the one DLL. The codecs above go into it statically, and so
# does the C runtime support (libgcc), so it needs only system DLLs.
step libsndfile
d=$(debian_fetch libsndfile)
cmake_lib "$d" -DBUILD_SHARED_LIBS=ON -DENABLE_COMPATIBLE_LIBSNDFILE_NAME=ON \
  -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_EXPERIMENTAL=OFF \
  -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_REGTEST=OFF -DENABLE_CPACK=OFF \
  -DINSTALL_MANPAGES=OFF -DCMAKE_C_FLAGS=-DFLAC__NO_DLL \
  -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc -static"
$host-strip --strip-unneeded "$stage/bin/libsndfile-1.dll"
licenses libsndfile "$d" COPYING

step libsdl2
d=$(debian_fetch libsdl2)
cmake_lib "$d" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
licenses SDL2 "$d" LICENSE.txt

step freetype
d=$(debian_fetch freetype)
# With the zlib above: its own copy would clash with it in a static link.
cmake_lib "$d" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
licenses freetype "$d" LICENSE.TXT docs/FTL.TXT

step libsdl2-ttf
d=$(debian_fetch libsdl2-ttf)
cmake_lib "$d" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
licenses SDL2_ttf "$d" LICENSE.txt

step fltk1.3
d=$(debian_fetch fltk1.3)
cmake_lib "$d" -DOPTION_BUILD_SHARED_LIBS=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF \
  -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF -DOPTION_USE_GL=OFF \
  -DOPTION_USE_SYSTEM_ZLIB=ON -DOPTION_USE_SYSTEM_LIBJPEG=OFF -DOPTION_USE_SYSTEM_LIBPNG=OFF
licenses FLTK "$d" COPYING

# libopenmpt: Debian's source is the autotools tree. zlib only; the codecs
# for samples inside modules (mpg123, vorbis) are not needed by the modules
# the intro plays.
step libopenmpt
d=$(debian_fetch libopenmpt)
autotools_lib "$d" --disable-openmpt123 --disable-examples --disable-tests \
  --disable-doxygen-doc --with-zlib --without-mpg123 --without-ogg --without-vorbis \
  --without-vorbisfile --without-portaudio --without-portaudiocpp --without-pulseaudio \
  --without-sdl2 --without-sndfile --without-flac
licenses libopenmpt "$d" LICENSE

# GoogleTest for the Windows unit-test program only; never shipped.
step googletest
d=$(debian_fetch googletest)
cmake_lib "$d" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
licenses googletest "$d" LICENSE

# Which sources went in, for the package's licence folder (LGPL asks that
# the source of libsndfile can be found).
debian_built_versions >"$stage/licenses/VERSIONS.txt"

rm -rf "$stage/share/doc" "$stage/share/man"
deps_end
