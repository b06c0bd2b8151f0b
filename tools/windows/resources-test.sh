#!/usr/bin/env bash
# What Explorer reads from the packaged tavok.exe: its icon in every size a desktop asks for,
# and its version resource; and the exe and its DLLs shipped without debug information.
# Usage: resources-test.sh ZIP VERSION
set -uo pipefail
zip=$(realpath "$1") version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
(cd "$work" && unzip -q "$zip" 'Tavok/bin/*.exe' 'Tavok/bin/*.dll') || { echo "FAIL unzip"; exit 1; }
exe=$work/Tavok/bin/tavok.exe

wrestool -x --type=14 "$exe" >"$work/tavok.ico" 2>/dev/null
sizes=$(icotool -l "$work/tavok.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 128 256 " ] || fail "the exe's icon has the sizes '$sizes'"

# The version's strings are UTF-16: each name is followed by its value.
wrestool -x --raw --type=16 "$exe" >"$work/version.bin" 2>/dev/null
value() { strings -el "$work/version.bin" | sed -n "/^$1\$/{n;p;q}"; }
[ "$(value ProductName)" = Tavok ] || fail "ProductName is '$(value ProductName)'"
for field in ProductVersion FileVersion; do
  [ "$(value "$field")" = "$version" ] || fail "$field is '$(value "$field")', not $version"
done
[ -n "$(value FileDescription)" ] || fail "no FileDescription"

for file in "$exe" "$work"/Tavok/bin/*.dll; do
  x86_64-w64-mingw32-objdump -h "$file" | grep -q ' \.debug_' && fail "$(basename "$file") is not stripped"
done
[ "$failures" = 0 ] && echo "ok   tavok.exe: icon 16 to 256, version $version; exe and DLLs stripped"
exit $((failures > 0))
