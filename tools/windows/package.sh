#!/usr/bin/env bash
# Makes the Windows package: a zip with one folder holding mini-intro.exe, the
# libsndfile DLL, the seven modules, README.txt (Russian and English) and
# LICENSES/ with every library's licence and the embedded font's.
#   package.sh <windows build dir> <libraries prefix> <out.zip>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
prefix=$2
zip=$(realpath -m "$3")
host=x86_64-w64-mingw32

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
dir=$stage/mini-intro
mkdir -p "$dir/LICENSES"

cp "$build/bin/mini-intro.exe" "$prefix/bin/libsndfile-1.dll" "$dir/"
$host-strip --strip-all "$dir/mini-intro.exe"
cp "$root"/music/modules/qzmus[1-7].xm "$dir/"
# Notepad reads UTF-8 with a byte-order mark and CR LF line ends everywhere.
sed 's/$/\r/' "$root/tools/windows/README.txt" >"$dir/README.txt"

# GoogleTest is in the prefix for the test program only; it is not shipped.
for lib in "$prefix"/licenses/*/; do
  name=$(basename "$lib")
  [ "$name" = googletest ] && continue
  cp -r "$lib" "$dir/LICENSES/$name"
done
cp "$prefix/licenses/VERSIONS.txt" "$dir/LICENSES/"
mkdir -p "$dir/LICENSES/DejaVu-fonts"
cp /usr/share/doc/fonts-dejavu-core/copyright "$dir/LICENSES/DejaVu-fonts/copyright"
sed 's/$/\r/' >"$dir/LICENSES/README.txt" <<'TEXT'
mini-intro.exe carries these libraries inside it, linked statically:
SDL2 and SDL2_ttf (zlib licence), FreeType (FreeType Licence), libopenmpt
(BSD), zlib (zlib licence), and FLTK 1.3 (LGPL 2 with the FLTK exception,
which allows static linking). It also carries the DejaVu Sans font.

libsndfile (LGPL 2.1 or later) is the separate libsndfile-1.dll, with libogg,
libvorbis, FLAC and Opus (BSD licences) inside it; it may be replaced by
another build of libsndfile 1.x. Every library was built from the Debian 12
source package of the version listed in VERSIONS.txt.
TEXT

"$root/tools/windows/check_dlls.sh" "$dir/mini-intro.exe" "$dir/libsndfile-1.dll"
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$stage" && zip -q -9 -r "$zip" mini-intro)
echo "$zip"
