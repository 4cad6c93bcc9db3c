# shellcheck shell=bash
# Fetching Debian 12's source packages for the libraries built for other
# platforms (sourced by tools/windows/deps.sh and tools/web/deps.sh).
#
# Each entry of the caller's `packages` array reads
#   "<source package> <-dev package of the Linux build> <fallback version>"
# The version built is the one the Linux build uses (taken from the installed
# -dev package), or the fallback when that package is not installed, so every
# platform builds the same library versions.
#
# Sources come through a private apt configuration with deb-src entries, so
# neither the system's sources nor its package lists change.
# shellcheck disable=SC2154 # packages: set by the script that sources this

declare -A version

# debian_versions: fills version[<source package>] from the packages array.
debian_versions() {
  local entry src dev pinned v
  for entry in "${packages[@]}"; do
    read -r src dev pinned <<<"$entry"
    v=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
    version[$src]=${v:-$pinned}
  done
}

# debian_version_lines: "<source package>=<version>", one a line, for cache keys.
debian_version_lines() {
  local entry src
  for entry in "${packages[@]}"; do
    read -r src _ <<<"$entry"
    echo "$src=${version[$src]}"
  done
}

# debian_sources_setup <work dir>: apt's private state under <work>/apt, the
# unpacked sources under <work>/src; updates bookworm's source lists.
debian_sources_setup() {
  deb_work=$1
  deb_apt=$deb_work/apt
  mkdir -p "$deb_apt/lists/partial" "$deb_apt/cache/archives/partial" "$deb_work/src"
  deb_bookworm=$(debian_apt_conf bookworm bookworm-updates bookworm-security)
  mkdir -p "$deb_apt/lists-bookworm/partial"
  # shellcheck disable=SC2086
  apt-get $deb_bookworm -qq update >&2
}

# debian_apt_conf <suites...>: writes the sources file, echoes apt's options.
debian_apt_conf() {
  local list=$deb_apt/sources-$1.list suite
  : >"$list"
  for suite in "$@"; do
    case $suite in
      *-security) echo "deb-src http://deb.debian.org/debian-security $suite main" >>"$list" ;;
      *) echo "deb-src http://deb.debian.org/debian $suite main" >>"$list" ;;
    esac
  done
  echo "-o Dir::Etc::SourceList=$list -o Dir::Etc::SourceParts=/dev/null" \
    "-o Dir::State::Lists=$deb_apt/lists-$1 -o Dir::Cache=$deb_apt/cache -o Debug::NoLocking=1" \
    "-o APT::Sandbox::User=root"
}

# Source packages whose exact version Debian's mirror may no longer carry map
# to a later suite whose same-series upstream tarball is taken instead.
declare -A debian_fallback_suite

# debian_fetch <source package>: unpacked with Debian's patches applied into
# <work>/src/<name>; prints that folder. A fallback writes <name>.built with
# what was really taken.
debian_fetch() {
  local src=$1
  (
    cd "$deb_work/src" || exit 1
    mkdir "$src.dl" && cd "$src.dl" || exit 1
    # shellcheck disable=SC2086
    if apt-get $deb_bookworm -qq source "$src=${version[$src]}" >"$deb_work/src/$src.log" 2>&1; then
      mv "$(find . -mindepth 1 -maxdepth 1 -type d | head -n1)" "../$src"
    elif [ -n "${debian_fallback_suite[$src]:-}" ]; then
      local suite=${debian_fallback_suite[$src]} newer tarball upstream
      echo "deps: $src ${version[$src]} is not on the mirror; taking $suite's $src" >&2
      newer=$(debian_apt_conf "$suite")
      mkdir -p "$deb_apt/lists-$suite/partial"
      # shellcheck disable=SC2086
      apt-get $newer -qq update >&2
      # shellcheck disable=SC2086
      apt-get $newer -qq source --tar-only "$src" >&2
      for tarball in "$src"_*.orig.tar.*; do [[ $tarball == *.asc ]] || break; done
      mkdir "../$src" && tar -xf "$tarball" -C "../$src" --strip-components=1
      upstream=${tarball#"$src"_}
      echo "$src=${upstream%.orig.tar.*} (upstream tarball of $suite's $src)" >"$deb_work/src/$src.built"
    else
      cat "$deb_work/src/$src.log" >&2
      exit 1
    fi
  )
  echo "$deb_work/src/$src"
}

# debian_fetch_ahead: every source package of the packages array fetched by
# one background job, in the array's order, while the caller builds; each
# leaves <work>/src/<name>.fetched (or <name>.failed). Sets deb_fetcher.
debian_fetch_ahead() {
  (
    local entry src
    for entry in "${packages[@]}"; do
      read -r src _ <<<"$entry"
      if debian_fetch "$src" >/dev/null; then
        touch "$deb_work/src/$src.fetched"
      else
        touch "$deb_work/src/$src.failed"
        exit 1
      fi
    done
  ) &
  deb_fetcher=$!
}

# debian_fetched <source package>: waits for debian_fetch_ahead to have it
# and prints its folder, as debian_fetch does.
debian_fetched() {
  local src=$1
  until [ -e "$deb_work/src/$src.fetched" ]; do
    if [ -e "$deb_work/src/$src.failed" ] || ! kill -0 "$deb_fetcher" 2>/dev/null; then
      [ -e "$deb_work/src/$src.fetched" ] && break
      echo "deps: $src could not be fetched" >&2
      return 1
    fi
    sleep 1
  done
  echo "$deb_work/src/$src"
}

# debian_built_versions: what went in, one "<name>=<version>" a line.
debian_built_versions() {
  local entry src
  for entry in "${packages[@]}"; do
    read -r src _ <<<"$entry"
    if [ -f "$deb_work/src/$src.built" ]; then cat "$deb_work/src/$src.built"; else echo "$src=${version[$src]}"; fi
  done
}

# deps_begin <kind> <key> [--print-prefix]: the cache folder of the built
# libraries, ${MINI_INTRO_CACHE:-$HOME/.cache/mini-intro}/<kind>-<key>. When
# it is there (or only its name is asked for) prints it and ends the script;
# otherwise makes a work folder beside it, gone at exit, and the stage in it
# that becomes the prefix at deps_end. From then on the script's stdout is
# its stderr: the prefix deps_end prints is all that a caller's $(...) reads.
# Sets cache, prefix, work, stage and started.
deps_begin() {
  cache=${MINI_INTRO_CACHE:-$HOME/.cache/mini-intro}
  prefix=$cache/$1-$2
  if [ "${3:-}" = --print-prefix ] || [ -d "$prefix" ]; then
    echo "$prefix"
    exit 0
  fi
  exec 3>&1 1>&2
  mkdir -p "$cache"
  work=$(mktemp -d "$cache/.$1-$2.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  stage=$work/prefix
  mkdir -p "$stage/lib/pkgconfig" "$stage/include" "$stage/licenses"
  started=$SECONDS
}

# deps_end: each library's logs (its fetch, its own configure and build) kept
# in <prefix>/logs/; the stage's own path, written into pkg-config modules,
# CMake packages and libtool files, pointed at the prefix; then the stage
# becomes the prefix in one rename, and the prefix is printed on the
# script's stdout.
deps_end() {
  mkdir -p "$stage/logs"
  cp "$deb_work"/src/*.log "$stage/logs/"
  grep -rlI --null "$stage" "$stage" | xargs -0 -r sed -i "s|$stage|$prefix|g"
  mv "$stage" "$prefix"
  echo "deps: built in $((SECONDS - started)) s" >&2
  echo "$prefix" >&3
}

# licenses <name> <source dir> <files...>: a library's licence files, and
# Debian's copyright file, into <stage>/licenses/<name>/.
licenses() {
  local name=$1 dir=$2
  shift 2
  mkdir -p "$stage/licenses/$name"
  for f in "$@"; do cp "$dir/$f" "$stage/licenses/$name/"; done
  [ -f "$dir/debian/copyright" ] && cp "$dir/debian/copyright" "$stage/licenses/$name/debian-copyright"
  return 0
}

# apply_patches <source dir> <patch files...>: each patch applied exactly (no
# fuzz, not in reverse) or the build stops. A patch's text before its first
# "---" line says why it is there.
apply_patches() {
  local dir=$1 file
  shift
  for file in "$@"; do
    patch -d "$dir" -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch --quiet -i "$(realpath "$file")" >&2 || {
      echo "deps: $(basename "$file") does not apply to $(basename "$dir") as it is" >&2
      return 1
    }
    echo "deps: applied $(basename "$file")" >&2
  done
}

# Background jobs of a build: the caller's EXIT trap calls stop_background,
# which ends each with everything it started.
background=()
stop_background() {
  local pid
  for pid in "${background[@]}"; do stop_tree "$pid"; done
}
stop_tree() { # stop_tree <pid>: the process and everything it started
  local child
  for child in $(pgrep -P "$1" || true); do stop_tree "$child"; done
  kill "$1" 2>/dev/null || true
}

# drop <array name> <value>: the array without that value.
drop() {
  local -n list=$1
  local kept=() item
  for item in "${list[@]}"; do [ "$item" = "$2" ] || kept+=("$item"); done
  list=("${kept[@]}")
}

# build_side_by_side <line>...: each line (build functions, several joined by
# spaces run one after the other) as a background job; returns when every
# line is done. The first line done leaves <work>/one-line-left, so the
# other may take every core from its next library on. The first line to fail
# ends the script (and the caller's trap the others).
build_side_by_side() {
  local lines=() line status ended f
  for line in "$@"; do
    (
      for f in $line; do "$f"; done
      touch "$work/one-line-left"
    ) &
    lines+=("$!")
    background+=("$!")
  done
  # A background job's id is forgotten once it is waited for (the number may
  # then be another process's), so each is dropped as it ends.
  while [ ${#lines[@]} -gt 0 ]; do
    status=0
    wait -n -p ended "${lines[@]}" || status=$?
    drop lines "$ended"
    drop background "$ended"
    [ $status -eq 0 ] || { echo "deps: a library failed to build (see above)" >&2; exit 1; }
  done
}
