#!/usr/bin/env bash
# One entry for a fresh Debian 12 machine:
#   tools/build.sh run   installs what is missing, builds (Release), starts the intro
#   tools/build.sh test  installs what is missing, builds, runs every test
#   tools/build.sh deb   the Debian package, dist/mini-intro_<version>_<arch>.deb
#   tools/build.sh windows       the Windows package, dist/mini-intro-win64.zip
#   tools/build.sh windows-test  the Windows package and its tests under Wine
#   tools/build.sh web           the page, dist/mini-intro-web/ and dist/mini-intro-web.zip
#   tools/build.sh web-one       the page in one HTML file, dist/mini-intro.html
#   tools/build.sh web-serve     the page, served on 127.0.0.1
#   tools/build.sh web-test      the page, its unit tests under Node and its tests in Chromium
# Each build is one of the CMake presets (CMakePresets.json), configured,
# built and tested by its name. A step whose result another step needs
# prints only that result (a path) on stdout; everything else goes to stderr.
set -euo pipefail
shopt -s inherit_errexit # a step that fails inside $(...) fails the command
cd "$(dirname "$0")/.."

# What the program needs to build and run (python3 makes its desktop
# icons); the tests, benchmarks and generators need the second list too.
packages=(cmake g++ pkg-config make python3 libsdl2-dev libsdl2-ttf-dev libopenmpt-dev libsndfile1-dev
  libfltk1.3-dev fonts-dejavu-core libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev)
test_packages=(nodejs libsdl2-gfx-dev libfreetype-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils openbox wmctrl python3 ffmpeg clang clang-format shellcheck libclang-rt-14-dev valgrind
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils  # these three: a two-monitor X server
  lintian desktop-file-utils appstream)  # the Debian package's checks

# The Debian package: what makes and packs it, beside the program's own list.
deb_packages=(dpkg-dev)

# The Windows build: the mingw-w64 cross compiler, what builds the libraries
# from Debian's sources, and Wine with an X server for its tests.
windows_packages=(cmake ninja-build make pkg-config g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev
  python3 zip fonts-dejavu-core)
windows_test_packages=(wine wine64 unzip xvfb xdotool imagemagick x11-utils openbox wmctrl)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)

build() {  # build <preset> [cmake options...]: configure and build with a preset
  local preset=$1
  shift
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

# The Debian package: the program alone, Release, built with Debian's
# hardening flags (dpkg-buildflags; optimised at the Release level, no
# debugging symbols since they are stripped), installed into /usr in a
# staging folder and packed by tools/linux/package.sh. Prints its path.
deb_build() {
  local flags=() kind
  debian_flags() {
    DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP="-g -O2" DEB_CXXFLAGS_MAINT_STRIP="-g -O2" \
      dpkg-buildflags --get "$1"
  }
  for kind in C CXX; do
    flags+=("-DCMAKE_${kind}_FLAGS=$(debian_flags CPPFLAGS) $(debian_flags ${kind}FLAGS)")
  done
  for kind in EXE MODULE; do
    flags+=("-DCMAKE_${kind}_LINKER_FLAGS=$(debian_flags LDFLAGS)")
  done
  build deb "${flags[@]}" >&2
  bash tools/linux/package.sh build-deb dist
}

# The package checked by lintian (errors fail), then installed, run from
# its menu entry, recorded with and purged (tests/e2e/package.sh), which
# needs root: without root or passwordless sudo that part is skipped.
deb_test() {
  local deb sudo=()
  deb=$(deb_build)
  lintian --fail-on error "$deb"
  if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then
      sudo=(sudo -n)
    else
      echo "SKIPPED: the package's install test (tests/e2e/package.sh) needs root or passwordless sudo"
      return 0
    fi
  fi
  "${sudo[@]}" bash tests/e2e/package.sh "$deb" .
}

# The page: emscripten, its libraries built once into a cache outside the
# tree, Node for the unit tests; for the page's tests three browser engines,
# a display, a sound server and ImageMagick (the pictures judged).
web_packages=(emscripten nodejs python3 zip zopfli fonts-dejavu-core pkg-config cmake ninja-build make patch libsdl2-ttf-dev g++)
web_test_packages=(chromium firefox-esr webkit2gtk-driver xvfb pulseaudio gstreamer1.0-plugins-good
  gstreamer1.0-pulseaudio imagemagick)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} # emscripten's JavaScript tools need acorn from here

# The page's build (the web preset, its libraries' folder in WEB_DEPS_PREFIX):
# the program and, with "tests", the SDL-free unit tests, then the folder of
# static files and its zip. Prints the folder.
web_build() {
  local targets=(mini-intro) tests=OFF
  [ "${1:-}" = tests ] && targets+=(intro_tests) && tests=ON
  local -x WEB_DEPS_PREFIX
  WEB_DEPS_PREFIX=$(bash tools/web/deps.sh)
  cmake --preset web -DINTRO_TESTS=$tests >/dev/null
  cmake --build --preset web -j "$jobs" --target "${targets[@]}" >&2
  bash tools/web/package.sh build-web "$WEB_DEPS_PREFIX" dist/mini-intro-web
}

# The unit tests under Node, then the page in Chromium, Firefox and WebKit
# (WebKitGTK under Xvfb; Firefox and WebKit play into a PulseAudio null sink).
web_test() {
  local site
  site=$(web_build tests)
  ctest --preset web
  npm ci --no-audit --no-fund --loglevel=error
  node tests/web/run.mjs "$site"
}

# The libraries (built once into a cache outside the tree; their folder in
# WIN_DEPS_PREFIX for the windows preset), the cross build of the program and
# the unit tests, and the zip. Prints the zip.
windows_build() {
  local -x WIN_DEPS_PREFIX
  WIN_DEPS_PREFIX=$(bash tools/windows/deps.sh)
  build windows >&2
  bash tools/windows/package.sh build-windows "$WIN_DEPS_PREFIX" dist/mini-intro-win64.zip
}

# The unit tests under Wine (ctest's emulator), the package end to end.
windows_test() {
  local zip
  zip=$(windows_build)
  ctest --preset windows
  bash tests/e2e/windows.sh "$zip" .
}

# The Windows and page libraries, built from Debian's sources into their
# caches (once per cache key; with the caches there this takes a second), in
# the background while the Linux stages run: those leave a core idle much of
# the time while their end-to-end runs wait on the clock. The job has a
# session of its own, so that it ends, all of it, with the test command.
# Its log is build/libraries.log, shown when the Windows stage waits for it.
libraries_log=build/libraries.log
libraries_pid=
libraries_start() {
  mkdir -p build
  setsid bash -c 'bash tools/windows/deps.sh && bash tools/web/deps.sh' >/dev/null 2>"$libraries_log" &
  libraries_pid=$!
  trap libraries_stop EXIT
}
libraries_stop() {
  [ -z "$libraries_pid" ] || kill -- -"$libraries_pid" 2>/dev/null || true
}
libraries_wait() {
  local rc=0
  wait "$libraries_pid" || rc=$?
  libraries_pid=
  sed 's/^/  /' "$libraries_log" >&2
  if [ $rc -ne 0 ]; then
    echo "The Windows or the page's libraries did not build (exit code $rc): $libraries_log" >&2
    exit 1
  fi
  printf '  the libraries ready at %d min %02d s\n' $((SECONDS / 60)) $((SECONDS % 60)) >&2
}

# Marks the start of a stage of the test command in its log, with the time
# spent so far, so a slow or failing stage is found at a glance.
stage() {
  printf '\n==> %s (at %d min %02d s)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60)) >&2
}

case "${1:-}" in
  run)
    install_missing "${packages[@]}"
    build run
    cd build-run/bin && exec ./mini-intro
    ;;
  test)
    install_missing "${packages[@]}" "${test_packages[@]}" "${deb_packages[@]}" "${windows_packages[@]}" \
      "${windows_test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}"
    libraries_start
    # The include rules and the format first: they fail in seconds.
    stage "include rules and format"
    cmake -P cmake/CheckIncludes.cmake
    bash tools/check_format.sh
    stage "Linux build and tests"
    build release
    ctest --preset release -j "$jobs"
    # The same tests once more under AddressSanitizer and UBSan, in the
    # fuzzer's clang build below, where every library is built once with
    # both; the real program's end-to-end runs are covered by the first pass.
    stage "sanitizer tests"
    build sanitizers-and-fuzzer
    ctest --preset sanitizers-and-fuzzer
    # The Debian package, installed, run, recorded with and purged.
    stage "Debian package"
    deb_test
    # The whole play-through once more under valgrind's memcheck.
    stage "valgrind"
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy valgrind --quiet --error-exitcode=1 --leak-check=full \
      --errors-for-leak-kinds=definite,indirect build/bin/intro_tests --gtest_filter='Playthrough*'
    # The music loader against arbitrary bytes: a fixed seed and count, so
    # the run is the same on every machine, within two minutes at most.
    stage "fuzzer"
    # The same build as the sanitizer tests' (the preset's).
    FUZZ_SEED=1 FUZZ_RUNS=15000 bash tests/fuzz/run.sh 120
    # The Windows package: its unit tests and the program end to end under Wine.
    stage "Windows"
    libraries_wait
    windows_test
    # The page: its unit tests under Node, the page in headless Chromium.
    stage "page"
    web_test
    stage "all passed"
    ;;
  deb)
    install_missing "${packages[@]}" "${deb_packages[@]}"
    deb_build
    ;;
  windows)
    install_missing "${windows_packages[@]}"
    windows_build
    ;;
  windows-test)
    install_missing "${windows_packages[@]}" "${windows_test_packages[@]}"
    windows_test
    ;;
  web)
    install_missing "${web_packages[@]}"
    web_build
    ;;
  web-one)
    install_missing "${web_packages[@]}"
    site=$(web_build | tail -n 1)
    echo "$(dirname "$site")/mini-intro.html"
    ;;
  web-test)
    install_missing "${web_packages[@]}" "${web_test_packages[@]}"
    web_test
    ;;
  web-serve)
    install_missing "${web_packages[@]}"
    site=$(web_build)
    port=${PORT:-8080}
    echo "The page: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
  *)
    echo "usage: $0 run|test|deb|windows|windows-test|web|web-one|web-serve|web-test" >&2
    exit 2
    ;;
esac
