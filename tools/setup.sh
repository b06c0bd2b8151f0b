#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), then configures and builds into build/.
# Usage: bash tools/setup.sh [extra cmake options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libtinygltf-dev nlohmann-json3-dev libglm-dev
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic python3-fonttools fonts-blankenburg
  libopenal-dev libmpg123-dev libmp3lame-dev libvorbis-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth clang libclang-rt-14-dev desktop-file-utils appstream man-db groff-base
  dpkg-dev lintian strace xdotool icoutils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$root/build" -j"$(nproc)"
