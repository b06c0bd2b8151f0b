#!/usr/bin/env bash
# Packs the Windows game: tavok.exe with its DLLs and the shipped font in bin\, the assets and
# the shader pair beside it as the game expects them, and every licence.
# Usage: package.sh ROOT BIN_DIR ZIP PREFIX
set -euo pipefail
root=$1 bin=$2 zip=$3 prefix=$4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
game=$stage/Tavok
mkdir -p "$game/bin/fonts" "$game/SourceCode/Shade/PointLight" "$game/licences"
cp "$bin/tavok.exe" "$bin"/*.dll "$game/bin/"
cp "$bin/fonts/ipag.ttf" "$game/bin/fonts/"
# What is shipped carries no debug information (libstdc++ alone would be 24 MB with it).
x86_64-w64-mingw32-strip --strip-unneeded "$game/bin/tavok.exe" "$game"/bin/*.dll
cp -r "$root/Assets" "$game/"
cp "$root"/SourceCode/Shade/PointLight/*.vso "$root"/SourceCode/Shade/PointLight/*.pso \
  "$game/SourceCode/Shade/PointLight/"
for f in "$prefix"/licences/*.txt; do
  case $(basename "$f") in lame*|googletest*) ;; *) cp "$f" "$game/licences/" ;; esac # the tests' own
done
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$game/licences/fonts-ipafont-gothic.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$game/licences/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$game/licences/mingw-w64-runtime.txt"
cp "$root/tools/windows/README-Windows.txt" "$game/README.txt"
# Windows line ends for the texts a player opens in Notepad.
for f in "$game/README.txt" "$game"/licences/*.txt; do sed -i 's/\r\{0,1\}$/\r/' "$f"; done
mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$stage" && zip -qr -X "$zip" Tavok)
echo "$zip: $(du -h "$zip" | cut -f1)"
