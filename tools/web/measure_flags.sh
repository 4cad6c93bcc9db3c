#!/usr/bin/env bash
# What other emscripten flags would change: each variant below builds the
# program and scene_timing in a folder of its own (build-web-flags-<name>, the
# web preset with the libraries of the page's build), then every variant's wasm is
# weighed (raw and gzip -9), made into a page, and its start (the median over
# fresh pages, START_RUNS a pass, default 5) and frames timed in headless
# Chromium beside the page's own build, in interleaved passes (PASSES,
# default 3). A frame figure is the best round of all passes: what the code
# costs when nothing else interrupts it, which is what differs between
# builds; a busy machine moves the medians by more than the flags do. The
# page's own build is not changed. Each build takes a few minutes the first
# time (the whole run some 25 minutes), the measuring about seven.
# Usage: tools/web/measure_flags.sh [web build] [variant...]
#   web build  the page's emscripten build folder, default build-web
#   variant    any of the names below, default all
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
base=$(realpath -m "${1:-build-web}")
shift || true
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emscripten's JavaScript tools need acorn from here

# name | compile flags (ours) | link flags
variants=(
  "emmalloc||-sMALLOC=emmalloc"
  "Os|-Os|-Os"
  "flto|-flto|-flto"
  "simd128|-msimd128|-msimd128"
  "bulk-memory|-mbulk-memory|-mbulk-memory"
)
wanted=("$@")

prefix=$(sed -n 's/^WEB_DEPS_PREFIX:[A-Z]*=//p' "$base/CMakeCache.txt" 2>/dev/null || true)
[ -n "$prefix" ] || { echo "measure_flags.sh: $base is no configured web build" >&2; exit 2; }
cmake --build "$base" -j 2 --target mini-intro scene_timing >/dev/null

dirs=("base=$base")
for variant in "${variants[@]}"; do
  IFS='|' read -r name cflags lflags <<<"$variant"
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
  dir=$root/build-web-flags-$name
  echo "building $name ($cflags | $lflags) in $dir" >&2
  # -Os replaces the Release level; the other flags come beside it.
  options=()
  if [ "$cflags" = -Os ]; then
    options+=("-DCMAKE_C_FLAGS_RELEASE=-Os -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-Os -DNDEBUG")
  else
    options+=("-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cflags" "-DCMAKE_EXE_LINKER_FLAGS=$lflags")
  fi
  WEB_DEPS_PREFIX=$prefix cmake --preset web -B "$dir" -DINTRO_TESTS=OFF "${options[@]}" >/dev/null
  cmake --build "$dir" -j 2 --target mini-intro scene_timing >/dev/null
  dirs+=("$name=$dir")
done

[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for entry in "${dirs[@]}"; do
  bash tools/web/package.sh "${entry#*=}" "$prefix" "$results/${entry%%=*}-site" >/dev/null
done
passes=${PASSES:-3}
export START_RUNS=${START_RUNS:-5}
for pass in $(seq "$passes"); do
  for entry in "${dirs[@]}"; do
    name=${entry%%=*}
    echo "timing $name, pass $pass" >&2
    node tools/web/measure.mjs timing "${entry#*=}/bin" >"$results/$name.$pass.json"
    node tools/web/measure.mjs start "$results/$name-site" >"$results/$name.$pass.start.json"
  done
done

python3 - "$results" "$passes" "${dirs[@]}" <<'PY'
import gzip, json, os, sys
results, passes, entries = sys.argv[1], int(sys.argv[2]), [e.split("=", 1) for e in sys.argv[3:]]

def size(path):
    data = open(path, "rb").read()
    return len(data), len(gzip.compress(data, 9))

def start(name):
    runs = [r["toTitle"] for p in range(1, passes + 1)
            for r in json.load(open(os.path.join(results, f"{name}.{p}.start.json")))]
    return sorted(runs)[len(runs) // 2]

def timing(name):
    runs = [json.load(open(os.path.join(results, f"{name}.{p}.json")))["results"] for p in range(1, passes + 1)]
    return {(r["scene"], r["format"]): min(run[i]["min_us"] for run in runs) for i, r in enumerate(runs[0])}

columns = [(2, "XRGB8888"), (2, "RGB565"), (3, "XRGB8888"), (3, "RGB565"), (0, "XRGB8888"), (4, "XRGB8888")]
labels = ["spiral 32", "spiral 16", "landsc. 32", "landsc. 16", "title 32", "closing 32"]
base_time = timing(entries[0][0])
base_size = size(os.path.join(entries[0][1], "bin", "mini-intro.wasm"))
base_start = start(entries[0][0])
print("The program (mini-intro.wasm, gzip -9), the start (Start click to the title, median of all runs, ms)")
print(f"and scene_timing's frames in Chromium (µs a frame, the best round of {passes} passes); in brackets the")
print("change from the page's own build")
print(f"  {'variant':12} {'wasm raw':>9} {'wasm gz':>16} {'js gz':>7} {'start':>13}" + "".join(f" {l:>17}" for l in labels))
for name, folder in entries:
    raw, gz = size(os.path.join(folder, "bin", "mini-intro.wasm"))
    js = size(os.path.join(folder, "bin", "mini-intro.js"))[1]
    st = start(name)
    t = timing(name)
    cells = "".join(f" {t[c]:8.1f} ({100 * (t[c] / base_time[c] - 1):+4.0f} %)" for c in columns)
    print(f"  {name:12} {raw:9d} {gz:8d} ({100 * (gz / base_size[1] - 1):+4.0f} %) {js:7d} "
          f"{st:4.0f} ({100 * (st / base_start - 1):+4.0f} %){cells}")
PY
