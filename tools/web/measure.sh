#!/usr/bin/env bash
# The page's figures on this machine, in about a minute:
#   Size        every file the page loads, raw and gzip -9, and the total
#               compressed (budget 3 MB);
#   Start       Start click to the title's first frame, headless Chromium
#               on 127.0.0.1, median of fresh pages (budget 1 s);
#   Frame rate  the intro's frames a second in the real page over 10 s of
#               the title scene, and the longest gap (60 wanted);
#   Frames      each scene's frame cost natively, in Chromium and under
#               Node, with the ratios (the spiral at most 2x native).
# Usage: tools/web/measure.sh [site] [web build] [native build]
#   site        the page's folder (tools/web/package.sh), default dist/mini-intro-web
#   web build   its emscripten build folder, default build-web
#   native build  a Release build with INTRO_TOOLS on, default build
# The scene_timing program is built in both build folders first. START_RUNS,
# TIMING_FRAMES, TIMING_ROUNDS and TIMING_PASSES change the counts; CHROMIUM the browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
site=$(realpath -m "${1:-dist/mini-intro-web}")
web_build=$(realpath -m "${2:-build-web}")
native_build=$(realpath -m "${3:-build}")
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emscripten's JavaScript tools need acorn from here

[ -f "$site/index.html" ] || { echo "measure.sh: $site/index.html is missing: make the page first (tools/build.sh web)" >&2; exit 2; }
# What the page loads: itself, its script and style and the packed files
# (each named by its content, as the page says), the banner and the icon.
mapfile -t files < <(python3 - "$site/index.html" <<'PY'
import html, json, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
print("index.html")
print("\n".join(re.findall(r'(?:src|href)="(intro\.[0-9a-f]+\.(?:js|css))"', page)))
files = json.loads(html.unescape(re.search(r' data-files="([^"]*)"', page).group(1)))
print("\n".join(file for file, _, _ in files.values()))
print("banner.png\nicon.png")
PY
)
for file in "${files[@]}"; do
  [ -f "$site/$file" ] || { echo "measure.sh: $site/$file is missing: make the page first (tools/build.sh web)" >&2; exit 2; }
done
for dir in "$web_build" "$native_build"; do
  [ -f "$dir/CMakeCache.txt" ] || { echo "measure.sh: $dir is no configured build folder" >&2; exit 2; }
done

# The timing program, natively and for the page (quick when up to date).
cmake --build "$native_build" -j 2 --target scene_timing >/dev/null ||
  { echo "measure.sh: scene_timing did not build in $native_build (it needs INTRO_TOOLS=ON)" >&2; exit 1; }
cmake --build "$web_build" -j 2 --target scene_timing >/dev/null ||
  { echo "measure.sh: scene_timing did not build in $web_build" >&2; exit 1; }
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error

echo "The page's figures, $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$("${CHROMIUM:-/usr/bin/chromium}" --version 2>/dev/null || true); Node $(node --version);" \
  "emscripten $(em++ --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
echo
echo "Size (every file the page loads; gzip -9 over the packed ones too)"
total_raw=0
total_gz=0
for file in "${files[@]}"; do
  raw=$(stat -c %s "$site/$file")
  gz=$(gzip -9 -c "$site/$file" | wc -c)
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  printf '  %-30s %10d bytes %10d gzipped\n' "$file" "$raw" "$gz"
done
budget=$((3 * 1000 * 1000))
verdict=within
[ "$total_gz" -le "$budget" ] || verdict=OVER
printf '  %-16s %10d bytes %10d gzipped (%s MB; budget 3 MB: %s)\n' total "$total_raw" "$total_gz" \
  "$(awk -v b="$total_gz" 'BEGIN { printf "%.2f", b / 1e6 }')" "$verdict"

node tools/web/measure.mjs page "$site" "$web_build/bin" "$native_build/bin/scene_timing"
