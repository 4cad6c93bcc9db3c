# shellcheck shell=bash
# One ninja build of libraries compiled straight from their own source lists,
# with no configure step (sourced by tools/web/deps.sh and
# tools/windows/deps.sh, after tools/deps/debian_sources.sh). The caller sets
#   ninja_file  the build file to write
#   cc, cxx     the C and C++ compile commands (compiler and common flags)
#   ar          the command that makes a static archive: ar <archive> <objects...>
#   pch_kind    clang (a compile reads <header>.pch by -include-pch) or gcc (it
#               names <header> with -include, and gcc reads <header>.gch)
# and calls ninja_rules once, then ninja_compile and ninja_archive (or
# ninja_openmpt) for each library, then runs ninja on the file.
# shellcheck disable=SC2154 # ninja_file, cc, cxx, ar, pch_kind: set by the caller

ninja_rules() {
  cat >"$ninja_file" <<EOF
rule cc
  command = $cc \$flags -MD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  description = CC \$in
rule cxx
  command = $cxx \$flags -MD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  description = CXX \$in
rule pch
  command = $cxx \$flags -x c++-header \$in -o \$out
  description = PCH \$in
rule ar
  command = rm -f \$out && $ar \$out \$in
  description = AR \$out
EOF
  ninja_objects=()
}

# ninja_compile <rule> <object dir> <source dir> <flags> <extra deps> <sources...>
ninja_compile() {
  local rule=$1 objdir=$2 srcdir=$3 flags=$4 deps=$5 src obj
  shift 5
  for src in "$@"; do
    obj=$objdir/$src.o # ninja makes the folders
    echo "build $obj: $rule $srcdir/$src${deps:+ | $deps}" >>"$ninja_file"
    echo "  flags = $flags" >>"$ninja_file"
    ninja_objects+=("$obj")
  done
}

# ninja_archive <library>: the objects compiled since the last archive.
ninja_archive() {
  echo "build $1: ar ${ninja_objects[*]}" >>"$ninja_file"
  ninja_objects=()
}

# ninja_openmpt <source dir> <object dir> <library> [flags...]: libopenmpt's
# C and C++ API as one static library. The file list is the one its
# Makefile.am gives libopenmpt.la; the defines are those its configure.ac
# sets always (version information); the flags name the optional libraries
# and whatever the platform's build adds.
ninja_openmpt() {
  local mpt=$1 obj=$2 library=$3 defs flags src name header inc
  shift 3
  defs=$(sed -n 's/^AC_DEFINE(\[\(MPT_[A-Z]*\)\], \[\("[^"]*"\|true\)\].*/-D\1=\2/p' "$mpt/configure.ac" |
    sed "s/\"/'\"/; s/\"\$/\"'/")
  flags="-std=c++17 -fvisibility=hidden -DLIBOPENMPT_BUILD -I$mpt -I$mpt/src -I$mpt/common -I$mpt/build/svn_version ${defs//$'\n'/ } $*"
  local -a sources lead
  mapfile -t sources < <(awk '/^(MPT_FILES_(COMMON|SOUNDLIB|SOUNDDSP)|libopenmpt_la_SOURCES) \+= .*\.cpp$/ {print $3}' "$mpt/Makefile.am")
  # Precompiled headers stand in for the leading includes that most sources
  # share: common/stdafx.h (which every source but three of the API's starts
  # with), then soundlib/Sndfile.h or soundlib/Loaders.h for the many that go
  # on with one of those. A source gets the one whose headers are exactly its
  # first two preprocessor lines (or its first, for stdafx.h alone), so it
  # sees the same declarations in the same order; with the headers' #pragma
  # once its own includes of them then read nothing.
  mkdir -p "$obj"
  pch() { # pch <name> <headers...>: a ninja edge for one precompiled header
    local name=$1 header out
    shift
    for header in "$@"; do echo "#include \"$mpt/$header\""; done >"$obj/mpt_$name.h"
    out=$obj/mpt_$name.pch
    [ "$pch_kind" = gcc ] && out=$obj/mpt_$name.h.gch
    echo "build $out: pch $obj/mpt_$name.h" >>"$ninja_file"
    echo "  flags = $flags" >>"$ninja_file"
  }
  pch stdafx common/stdafx.h
  pch sndfile common/stdafx.h soundlib/Sndfile.h
  pch loaders common/stdafx.h soundlib/Loaders.h
  included() { # included <source> <preprocessor line>: the file an #include "..." line reads
    local inc dir
    inc=$(sed -n 's/^#include "\(.*\)"$/\1/p' <<<"$2")
    [ -n "$inc" ] || return 0
    for dir in "$mpt/$(dirname "$1")" "$mpt" "$mpt/src" "$mpt/common" "$mpt/build/svn_version"; do
      [ -f "$dir/$inc" ] && { realpath "$dir/$inc"; return 0; }
    done
  }
  local -A by_pch
  for src in "${sources[@]}"; do
    mapfile -t lead < <(grep -m2 '^[[:space:]]*#' "$mpt/$src")
    name=none
    if [ "$(included "$src" "${lead[0]}")" = "$(realpath "$mpt/common/stdafx.h")" ]; then
      case $(included "$src" "${lead[1]:-}") in
        "$(realpath "$mpt/soundlib/Sndfile.h")") name=sndfile ;;
        "$(realpath "$mpt/soundlib/Loaders.h")") name=loaders ;;
        *) name=stdafx ;;
      esac
    fi
    by_pch[$name]+="$src "
  done
  for name in stdafx sndfile loaders; do
    if [ "$pch_kind" = gcc ]; then
      header="-include $obj/mpt_$name.h -Winvalid-pch" inc=$obj/mpt_$name.h.gch
    else
      header="-include-pch $obj/mpt_$name.pch" inc=$obj/mpt_$name.pch
    fi
    # shellcheck disable=SC2086 # the list is split on purpose
    ninja_compile cxx "$obj/mpt" "$mpt" "$flags $header" "$inc" ${by_pch[$name]:-}
  done
  # shellcheck disable=SC2086
  ninja_compile cxx "$obj/mpt" "$mpt" "$flags" "" ${by_pch[none]:-}
  ninja_archive "$library"
  # shellcheck disable=SC2034 # for the caller's progress line
  ninja_openmpt_sources=${#sources[@]}
}

# ninja_openmpt_headers <source dir> <include dir>: the public headers, the
# ones its Makefile.am installs, into <include dir>/libopenmpt/.
ninja_openmpt_headers() {
  local header
  mkdir -p "$2/libopenmpt"
  for header in $(sed -n 's/^nobase_include_HEADERS += \(libopenmpt\/.*\)$/\1/p' "$1/Makefile.am"); do
    cp "$1/$header" "$2/libopenmpt/"
  done
}
