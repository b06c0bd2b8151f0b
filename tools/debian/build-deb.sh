#!/usr/bin/env bash
# Builds tavok_<version>_<arch>.deb from a built tree: the install rules lay the game out under
# /usr, then it is moved to Debian's places for a game (the program in /usr/games, its data in
# /usr/share/games/tavok), stripped, documented and packed. The libraries it needs are what
# dpkg-shlibdeps reads from the program; the rest it loads at run time is named here.
# Usage: build-deb.sh <build folder> <version> <output folder>
set -euo pipefail
build=$1 version=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
arch=$(dpkg --print-architecture)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
pkg=$stage/tavok
id=org.tavok.tavok

DESTDIR=$pkg cmake --install "$build" --prefix /usr >/dev/null
mkdir -p "$pkg/usr/games" "$pkg/usr/share/games"
mv "$pkg/usr/share/tavok/bin/tavok" "$pkg/usr/games/tavok"
rmdir "$pkg/usr/share/tavok/bin"
mv "$pkg/usr/share/tavok" "$pkg/usr/share/games/tavok"
rm "$pkg/usr/bin/tavok"
rmdir "$pkg/usr/bin"
sed -i 's|^Exec=.*|Exec=/usr/games/tavok|' "$pkg/usr/share/applications/$id.desktop"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$pkg/usr/games/tavok"
gzip -9n "$pkg/usr/share/man/man6/tavok.6"
doc=$pkg/usr/share/doc/tavok
mkdir -p "$doc"
cp "$here/copyright" "$doc/copyright"
gzip -9n -c "$here/changelog" >"$doc/changelog.gz"
find "$pkg" -type d -exec chmod 755 {} +
find "$pkg" -type f -exec chmod 644 {} +
chmod 755 "$pkg/usr/games/tavok"

# dpkg-shlibdeps wants a source package's control file beside the tree it reads.
mkdir -p "$stage/debian"
printf 'Source: tavok\n\nPackage: tavok\nArchitecture: any\n' >"$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O tavok/usr/games/tavok 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }
# Loaded by name at run time, so no library list shows them: OpenGL and EGL (through libepoxy
# and SDL) and the Japanese face the text asks fontconfig for.
depends="$shlibs, libgl1, libegl1, fonts-ipafont-gothic | fonts-japanese-gothic"

mkdir -p "$pkg/DEBIAN"
cat >"$pkg/DEBIAN/control" <<CONTROL
Package: tavok
Version: $version
Architecture: $arch
Maintainer: The Tavok developers <team@tavok.org>
Installed-Size: $(du -sk --apparent-size "$pkg/usr" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Description: first-person horror game: escape the ghost through a strange house
 A single-player, story-driven 3D horror game. A man who cannot get over his
 wife's death falls asleep in his room and wakes in a strange house. A dying
 stranger gives him his light; a ghost hunts him through the house to a goal
 room; the epilogue brings him home. The story is told in Japanese or English
 lines typed at the bottom of the screen.
 .
 Photosensitivity warning: some lamps flicker rapidly; the --reduced-flashing
 option or the pause menu's ReducedFlashing entry calms them.
CONTROL
(cd "$pkg" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$pkg/DEBIAN/md5sums"
chmod 644 "$pkg/DEBIAN/control" "$pkg/DEBIAN/md5sums"

mkdir -p "$out"
deb=$out/tavok_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$deb" >/dev/null
echo "$deb"
