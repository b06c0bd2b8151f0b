#!/usr/bin/env bash
# The Windows tests' surroundings: one Xvfb display and one wine prefix inside the build
# folder, shared by every test of a run.
#   wine.sh start BUILD      starts Xvfb and the wine server, making the prefix if needed
#   wine.sh run BUILD CMD... runs a Windows program there (its exit status is the result)
#   wine.sh stop BUILD       stops both
set -euo pipefail
action=$1 build=$(cd "$2" && pwd); shift 2
export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: their installers would ask a question nobody answers.
export WINEDLLOVERRIDES="mscoree,mshtml="
state=$build/xvfb
case $action in
start)
  "$0" stop "$build" || true
  mkdir -p "$state"
  exec 3> "$state/display"
  setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp > "$state/log" 2>&1 &
  echo $! > "$state/pid"
  exec 3>&-
  for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
  [ -s "$state/display" ] || { echo "Xvfb did not start"; cat "$state/log"; exit 1; }
  export DISPLAY=:$(cat "$state/display")
  t=$SECONDS
  mkdir -p "$WINEPREFIX" # a new prefix is made in it
  # Both stay up between the tests: their output goes to files, so that nothing waits on ours.
  wineserver -p > "$state/wineserver.log" 2>&1 < /dev/null
  wineboot --init > "$state/wineboot.log" 2>&1 < /dev/null
  echo "display $DISPLAY, wine prefix ready in $((SECONDS - t)) s"
  ;;
run)
  [ -s "$state/display" ] || { echo "no display: run 'wine.sh start' first"; exit 1; }
  export DISPLAY=:$(cat "$state/display")
  exec "$@"
  ;;
stop)
  if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
  if [ -s "$state/pid" ]; then kill "$(cat "$state/pid")" 2>/dev/null || true; fi
  rm -f "$state/pid" "$state/display"
  ;;
esac
