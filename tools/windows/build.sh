#!/usr/bin/env bash
# The Windows build: the libraries (cached), then the game and its tests cross-built into
# BUILD, then the package dist/tavok-windows-x86_64.zip. The assets come from the Linux build.
# Usage: build.sh [BUILD]   (default: build-windows beside the sources)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-windows}
[ -f "$root/Assets/Map/Stage/Title.mv1" ] || { echo "no assets: build the Linux game first (bash tools/setup.sh)"; exit 1; }
t=$SECONDS
prefix=$(bash "$here/deps.sh" | tail -1)
echo "windows: libraries ready in $((SECONDS - t)) s ($prefix)"
t=$SECONDS
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# -O2 as on Linux (GCC 12 at -O3 warns falsely inside libstdc++), without debug information:
# the package strips it anyway, and leaving it out makes the cross build faster.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" \
  -DTAVOK_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DTAVOK_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$build" -j"$(nproc)" --target tavok kit_tests game_tests story_tests
cmake --build "$build" --target package
echo "windows: game, tests and package built in $((SECONDS - t)) s"
