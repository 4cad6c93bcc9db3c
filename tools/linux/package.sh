#!/usr/bin/env bash
# Makes the Debian package from a built tree configured with
# CMAKE_INSTALL_PREFIX=/usr: cmake --install into a staging folder, the
# binaries stripped as Debian strips them, the copyright and changelog under
# /usr/share/doc, the dependencies found by dpkg-shlibdeps, then dpkg-deb
# with every file owned by root. Prints the package's path.
#   package.sh <build dir> <out dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
out=$(realpath -m "$2")
readonly package=mini-intro
readonly maintainer="Teal Gate crew <maintainers@users.noreply.c-seed-3bd70f92.example>"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
prefix=$(cache_value CMAKE_INSTALL_PREFIX)
[ -n "$version" ] || { echo "package.sh: $build is no configured build (no CMakeCache.txt)" >&2; exit 1; }
[ "$prefix" = /usr ] || { echo "package.sh: $build installs into $prefix, not /usr" >&2; exit 1; }
changelog_version=$(dpkg-parsechangelog -l "$here/changelog" -S Version)
[ "$changelog_version" = "$version" ] || {
  echo "package.sh: tools/linux/changelog's newest entry is $changelog_version, the project is $version" >&2
  exit 1
}
arch=$(dpkg --print-architecture)
# Every file's time is the changelog entry's, so the same tree gives the
# same package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$here/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Laid out as a Debian source tree builds it: debian/<package> is the
# package's root, beside debian/control, where dpkg-shlibdeps looks.
source=$stage/source
root=$source/debian/$package
mkdir -p "$root"
DESTDIR=$root cmake --install "$build" >/dev/null

# As dh_strip does: no symbols, no compiler notes; the module keeps what
# dynamic linking needs.
program=$root/usr/games/$package
module=$root/usr/lib/games/$package/mini-intro-video.so
strip --remove-section=.comment --remove-section=.note "$program"
[ -e "$module" ] && strip --remove-section=.comment --remove-section=.note --strip-unneeded "$module"

doc=$root/usr/share/doc/$package
install -d "$doc"
install -m 644 "$here/copyright" "$doc/copyright"
gzip -9 --no-name -c "$here/changelog" >"$doc/changelog.Debian.gz"
chmod 644 "$doc/changelog.Debian.gz"
find "$root" -type d -exec chmod 755 {} +

# The libraries the program and the module link, as package dependencies.
install -d "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$source/debian/control"
binaries=(-e"$program")
[ -e "$module" ] && binaries+=(-e"$module")
depends=$(cd "$source" && dpkg-shlibdeps -O "${binaries[@]}" | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<CONTROL
Package: $package
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -s -k --apparent-size "$root/usr" | cut -f 1)
Depends: $depends
Section: games
Priority: optional
Description: birthday intro in the manner of the demo scene
 A small birthday present: a setup dialog, then a 320 x 240 window with
 five timed scenes (a title, a caption, a turning spiral, a scrolling
 landscape and a closing picture) and seven tracker modules on the keys
 1 to 7. In the landscape the player steers a sled and catches 99 gifts.
 .
 mini-intro --record writes the whole intro, with its music, to an MP4
 video, without a display or sound device.
CONTROL
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/${package}_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
