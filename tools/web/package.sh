#!/usr/bin/env bash
# Makes the page: one folder of static files that any web server or file
# host can serve as it is, and a zip of it.
#   package.sh <web build dir> <libraries prefix> <out-dir>
# gives <out-dir>/ (index.html and what it loads: the program, the banner,
# the icon, the seven modules, LICENSES/) and <out-dir>.zip holding it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
prefix=$2
out=$(realpath -m "$3")
bin=$build/bin

rm -rf "$out" "$out.zip"
mkdir -p "$out/LICENSES"
for file in index.html intro.css intro.js mini-intro.js mini-intro.wasm banner.bmp; do
  cp "$bin/$file" "$out/"
done
cp "$root"/music/modules/qzmus[1-7].xm "$out/"
# The gift box of the art as the page's icon, crisp at 192 pixels.
icons=$(mktemp -d)
trap 'rm -rf "$icons"' EXIT
python3 "$root/tools/linux/make_icons.py" "$root/assets/pictures/podarok.bmp" 255,0,255 icon "$icons" 192
cp "$icons/192x192/apps/icon.png" "$out/icon.png"

for lib in "$prefix"/licenses/*/; do
  cp -r "$lib" "$out/LICENSES/$(basename "$lib")"
done
[ -f "$prefix/licenses/VERSIONS.txt" ] && cp "$prefix/licenses/VERSIONS.txt" "$out/LICENSES/"
mkdir -p "$out/LICENSES/DejaVu-fonts"
cp /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSES/DejaVu-fonts/copyright"
cat >"$out/LICENSES/README.txt" <<'TEXT'
mini-intro.wasm carries these libraries inside it: SDL2 (zlib licence) and
libopenmpt (BSD), each built from the Debian 12 source package of the
version listed in VERSIONS.txt, and the C and C++ libraries of emscripten
(MIT). The exit hint's letters were drawn from the DejaVu Sans font when the
page was built.
TEXT

(cd "$(dirname "$out")" && zip -q -9 -r "$out.zip" "$(basename "$out")")
echo "$out"
