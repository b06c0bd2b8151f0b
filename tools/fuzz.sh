#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each on its seed corpus.
# Usage: bash tools/fuzz.sh [seconds per target]   (default 10; a long run: bash tools/fuzz.sh 600)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build="$root/build-fuzz"

targets=()
for src in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DTAVOK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null

status=0
for name in "${targets[@]}"; do
  seeds="$root/tests/fuzz/corpus/$name"
  work="$build/corpus/$name"
  mkdir -p "$work"
  echo "== $name: ${seconds}s"
  # New inputs go to the work folder; the committed seeds stay as they are. fontconfig keeps
  # its tables where no leak checker can follow them: the tests' suppressions apply here too.
  if ! LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" "$build/tests/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
       -artifact_prefix="$build/$name-" "$work" "$seeds" > "$build/$name.log" 2>&1; then
    echo "$name found a failure:"; tail -40 "$build/$name.log"; status=1
  fi
done
exit $status
