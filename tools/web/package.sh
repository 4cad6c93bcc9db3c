#!/usr/bin/env bash
# Makes the page: one folder of static files that any web server or file
# host can serve as it is, and a zip of it.
#   package.sh <web build dir> <libraries prefix> <out-dir>
# gives <out-dir>/ (index.html and what it loads: the program and the seven
# modules gzipped, the banner, the icon, LICENSES/) and <out-dir>.zip
# holding it.
#
# Beside it, <out-dir>/mini-intro.html and <out-dir>/../mini-intro.html:
# the whole page in one file (tools/web/one_file.py) that plays from disk.
# The folder's page also gets its web app manifest and icons, a service
# worker that keeps its files for a visit without the network, and the
# tags and picture a shared link shows: SITE_URL=https://... (where the
# folder will be served) makes their addresses absolute, as the services
# that unfurl links want; without it they are relative.
#
# The program (its wasm and its script) and the modules are gzipped here,
# with zopfli, and unpacked by the page, so that little crosses the wire
# whether or not the host compresses what it sends. Every file the page
# loads by name (its script, its style and the packed files) is named by a
# hash of its content (intro.<hash>.js, mini-intro.<hash>.wasm.gz), so a
# browser that keeps an earlier build's files never mixes them with this
# one's; the page learns the packed files' names and sizes from its body's
# data-files.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
prefix=$2
out=$(realpath -m "$3")
bin=$build/bin

rm -rf "$out" "$out.zip"
mkdir -p "$out/LICENSES"
cp "$bin/sw.js" "$out/"
packed=$(mktemp -d)
pack() {  # pack <file> <name in the page>: gzip's format, at zopfli's strength
  zopfli --i10 -c "$1" >"$packed/$2"
  cp "$1" "$packed/$2.plain"
}
pack "$bin/mini-intro.wasm" mini-intro.wasm
pack "$bin/mini-intro.js" mini-intro.js
for module in "$root"/music/modules/qzmus[1-7].xm; do
  pack "$module" "$(basename "$module")"
done

# The pictures: the banner; the gift box of the art as the icons, crisp
# (192 and 512 pixels on transparency, 512 on black for a mask); the title
# scene as the offscreen run drew it, for a shared link.
gift=$root/assets/pictures/podarok.bmp
python3 "$root/tools/web/pictures.py" banner "$root/assets/banner.bmp" "$out/banner.png"
icons=$(mktemp -d)
trap 'rm -rf "$icons" "$packed"' EXIT
python3 "$root/tools/linux/make_icons.py" "$gift" 255,0,255 icon "$icons" 192 512
cp "$icons/192x192/apps/icon.png" "$out/icon.png"
cp "$icons/512x512/apps/icon.png" "$out/icon-512.png"
python3 "$root/tools/web/pictures.py" icon "$gift" 255,0,255 "$out/icon-maskable.png" 512 400
python3 "$root/tools/web/pictures.py" preview "$root/tools/render/shots/scene0-title.png" "$out/preview.png" 1200 630

cat >"$out/manifest.webmanifest" <<'JSON'
{
  "name": "MINI-INTRO: подарок для Q-Mirra",
  "short_name": "Мини-интро",
  "description": "Маленькое интро в духе демосцены — подарок на день рождения.",
  "lang": "ru",
  "start_url": "./",
  "scope": "./",
  "display": "fullscreen",
  "orientation": "any",
  "background_color": "#000000",
  "theme_color": "#000000",
  "icons": [
    {"src": "icon.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
    {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
    {"src": "icon-maskable.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}
  ]
}
JSON

# The page: its files named by their content, its head's tags for the
# folder; the worker's list of files and its cache named by the whole build.
python3 - "$bin" "$packed" "$out" "${SITE_URL:-}" <<'PY'
import hashlib, html, json, os, sys
bin, packed, out, site = sys.argv[1:]

def named(name, data):
    """name with a hash of data before its last extension: intro.1a2b3c4d5e.js"""
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}{ext}"

def put(name, data):
    open(os.path.join(out, name), "wb").write(data)
    return name

page = open(os.path.join(bin, "index.html"), encoding="utf-8").read()
for name in ("intro.js", "intro.css"):
    data = open(os.path.join(bin, name), "rb").read()
    attribute = "src" if name.endswith(".js") else "href"
    assert page.count(f'{attribute}="{name}"') == 1, name
    page = page.replace(f'{attribute}="{name}"', f'{attribute}="{put(named(name, data), data)}"')
# Each packed file: its name in the folder, its packed and unpacked bytes.
files = {}
for name in sorted(n for n in os.listdir(packed) if not n.endswith(".plain")):
    data = open(os.path.join(packed, name), "rb").read()
    plain = os.path.getsize(os.path.join(packed, name + ".plain"))
    files[name] = [put(named(name, data) + ".gz", data), len(data), plain]
assert page.count('data-files=""') == 1
page = page.replace('data-files=""', f'data-files="{html.escape(json.dumps(files, separators=(",", ":")))}"')
base = site.rstrip("/") + "/" if site else ""
head = f"""<!--PAGE-HEAD-->
<link rel="manifest" href="manifest.webmanifest">
<link rel="apple-touch-icon" href="icon.png">
<meta name="mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-status-bar-style" content="black">
<meta name="apple-mobile-web-app-title" content="Мини-интро">
<meta property="og:type" content="website">
<meta property="og:title" content="MINI-INTRO: подарок для Q-Mirra">
<meta property="og:description" content="Маленькое интро в духе демосцены — подарок на день рождения. Открой и нажми «Старт».">
<meta property="og:image" content="{base}preview.png">
<meta property="og:image:width" content="1200">
<meta property="og:image:height" content="630">
<meta property="og:image:alt" content="Титульный экран: MINI-INTRO for Q-Mirra">
<meta property="og:locale" content="ru_RU">
{f'<meta property="og:url" content="{base}">' + chr(10) if base else ""}<meta name="twitter:card" content="summary_large_image">
<!--/PAGE-HEAD-->"""
assert page.count("<!--PAGE-HEAD-->") == 1
page = page.replace("<!--PAGE-HEAD-->", head)
# The cache is named by the whole build, the page's own text included.
names = sorted(name for name in os.listdir(out) if os.path.isfile(os.path.join(out, name)) and name != "sw.js")
build = hashlib.sha256(page.encode("utf-8"))
for name in names:
    build.update(name.encode() + open(os.path.join(out, name), "rb").read())
cache = "mini-intro-" + build.hexdigest()[:16]
assert page.count('data-cache=""') == 1
page = page.replace('data-cache=""', f'data-cache="{cache}"')
open(os.path.join(out, "index.html"), "w", encoding="utf-8").write(page)
# The worker keeps the page's files; the link preview's picture is for
# other sites, not for playing.
kept = ["./", "index.html"] + [name for name in names if name != "preview.png"]
worker = open(os.path.join(out, "sw.js"), encoding="utf-8").read()
worker = worker.replace("@@CACHE@@", cache)
assert all(" " not in name and '"' not in name for name in kept)
worker = worker.replace("@@FILES@@", " ".join(kept))
open(os.path.join(out, "sw.js"), "w", encoding="utf-8").write(worker)
PY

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

# The whole page in one file, inside the folder (its page sends a visitor
# who opened it from disk there) and beside it, to send as it is.
python3 "$root/tools/web/one_file.py" "$out" "$out/mini-intro.html"
cp "$out/mini-intro.html" "$(dirname "$out")/mini-intro.html"

(cd "$(dirname "$out")" && zip -q -9 -r "$out.zip" "$(basename "$out")")
echo "$out"
