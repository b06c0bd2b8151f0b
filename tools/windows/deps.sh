#!/usr/bin/env bash
# Builds the libraries of the Windows build from Debian's own source packages with mingw-w64,
# into a prefix cached outside the work tree and keyed by the source versions, and prints
# that prefix's path as its last line. A second run with the same sources reuses it.
# Debian 12, as root (installs what is missing; adds a deb-src entry beside the deb one).
set -euo pipefail
shopt -s inherit_errexit # a failed step inside $(...) stops the script too
here=$(cd "$(dirname "$0")" && pwd)
host=x86_64-w64-mingw32
cache=${TAVOK_WINDOWS_CACHE:-/var/cache/tavok-windows}
jobs=$(nproc)
log() { echo "deps: $*" >&2; }

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 xvfb xauth xdotool imagemagick zip unzip dpkg-dev cmake meson ninja-build pkg-config
  libstb-dev libtinygltf-dev nlohmann-json3-dev libglm-dev fonts-ipafont-gothic
)
sources=(libsdl2 freetype mpg123 libepoxy libogg libvorbis lame googletest)

# Source packages from the same archive and suites as the binary ones.
src_list=/etc/apt/sources.list.d/tavok-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    log "adding $src_list"
    sed 's/^Types: *deb *$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$src_list"
  else # the one-line format of older installs
    src_list=/etc/apt/sources.list.d/tavok-deb-src.list
    log "adding $src_list"
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$src_list"
  fi
  need_update=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' || need_update=1
if [ $need_update = 1 ] || [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The key: every source version, the header packages, the compiler and the recipes.
dscs=()
for s in "${sources[@]}"; do
  dsc=$(apt-get source --print-uris -qq "$s" | awk '$2 ~ /\.dsc$/ {print $2}')
  [ -n "$dsc" ] || { log "no source package $s (is the deb-src entry there?)"; exit 1; }
  dscs+=("$dsc")
done
key=$( { printf '%s\n' "${dscs[@]}"
         dpkg-query -W libstb-dev libtinygltf-dev nlohmann-json3-dev libglm-dev fonts-ipafont-gothic
         $host-g++-posix --version | head -1
         cat "$here/libraries.sh" "$here/toolchain.cmake"; } | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
  log "cached: $prefix"
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
cd "$work"
timed() { local t=$SECONDS; "$@"; log "$1: $((SECONDS - t)) s"; }
. "$here/libraries.sh"

total=$SECONDS
mkdir -p "$prefix/lib"
build_all
printf '%s\n' "${dscs[@]}" > "$prefix/sources.txt"
touch "$prefix/.complete"
cd / && rm -rf "$work"
log "built in $((SECONDS - total)) s: $prefix"
echo "$prefix"
