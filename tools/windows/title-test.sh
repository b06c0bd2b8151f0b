#!/usr/bin/env bash
# The package as a player gets it: unzipped into an empty folder and started under wine, it
# reaches the title (its window compared with the Linux game's title in the same display),
# and it exits with 0 when its window is closed.
# Usage: title-test.sh BUILD ZIP LINUX_TAVOK ROOT   (after 'wine.sh start BUILD')
set -euo pipefail
build=$(cd "$1" && pwd) zip=$2 linux_tavok=$3 root=$4
here=$(cd "$(dirname "$0")" && pwd)
run() { "$here/wine.sh" run "$build" "$@"; }
out=$build/title-test
rm -rf "$out" && mkdir -p "$out/unzipped"
(cd "$out/unzipped" && unzip -q "$zip")
# Waits for a top-level window named Tavok and prints its id.
wait_window() {
  for _ in $(seq 240); do
    id=$(run xdotool search --onlyvisible --name '^Tavok$' 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}
# A small copy of a window, enough to compare what a person sees.
snap() { run import -window "$1" -resize '160x90!' "$2"; }
# How far apart two pictures are (0 the same, 1 as far as can be).
rmse() { run compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true; }
# (/usr/bin: ImageMagick's own, whatever else is called convert)
run /usr/bin/convert -size 160x90 xc:black "$out/black.png"
# Whether picture $1 is nearer to $2 than a share $3 of $2's distance from black.
near() {
  awk -v d="$(rmse "$1" "$2")" -v b="$(rmse "$2" "$out/black.png")" -v share="$3" \
    'BEGIN { exit !(b > 0 && d < share * b) }'
}
# Snaps window $1 into $2 until the title has faded in and holds still: two snaps a second
# apart differing by under a twentieth of their distance from black. However slow the
# rasteriser is today; at most two minutes.
wait_still() {
  local before=${2%.png}-before.png
  snap "$1" "$before"
  for _ in $(seq 120); do
    sleep 1
    snap "$1" "$2"
    near "$2" "$before" 0.05 && return 0
    mv "$2" "$before"
  done
  return 1
}
# Snaps window $1 into $2 until it shows what $3 shows (the pass mark below); at most two
# minutes. The last snap stays for the verdict either way.
wait_like() {
  for _ in $(seq 120); do
    snap "$1" "$2"
    near "$2" "$3" 0.4 && return 0
    sleep 1
  done
  return 1
}

# The Linux title first, from the folder the game runs in.
(cd "$root/tests" && exec "$here/wine.sh" run "$build" "$linux_tavok") > "$out/linux.log" 2>&1 &
linux=$!
id=$(wait_window) || { echo "no Linux window"; kill $linux; exit 1; }
wait_still "$id" "$out/linux.png" || { echo "the Linux title never held still"; kill $linux; exit 1; }
kill $linux; wait $linux || true

# The Windows title from the unzipped package, started in its own folder as Explorer does.
(cd "$out/unzipped/Tavok/bin" && exec "$here/wine.sh" run "$build" wine tavok.exe) > "$out/windows.log" 2>&1 &
windows=$!
id=$(wait_window) || { echo "no Windows window"; cat "$out/windows.log"; kill $windows; exit 1; }
wait_like "$id" "$out/windows.png" "$out/linux.png" || true # the verdict below says why
# Closing the window as a player does; taskkill without /f asks the window to close.
run wine taskkill /im tavok.exe > /dev/null 2>&1 || true
status=0
timeout 60 tail --pid=$windows -f /dev/null || { echo "tavok.exe did not exit"; kill $windows; exit 1; }
wait $windows || status=$?

difference=$(rmse "$out/linux.png" "$out/windows.png")
darkness=$(rmse "$out/linux.png" "$out/black.png") # how far the title is from black at all
echo "exit status $status; difference from the Linux title $difference (black: $darkness)"
echo "pictures: $out/linux.png $out/windows.png"
[ "$status" = 0 ] || { echo "FAIL: tavok.exe exited with $status"; exit 1; }
# The title is dark: the Windows picture must be much nearer to it than black is.
awk -v d="$difference" -v b="$darkness" 'BEGIN { exit !(d < 0.4 * b) }' ||
  { echo "FAIL: the Windows window does not show the Linux title"; exit 1; }
echo "the Windows package shows the title and exits 0"
