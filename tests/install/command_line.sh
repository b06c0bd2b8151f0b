#!/usr/bin/env bash
# The game's command line as a player meets it: what reaches stdout and stderr, and the exit
# codes. Every run is without a display, so whatever opens no window passes here.
# Usage: command_line.sh <tavok executable>
set -u
tavok=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

# expect <name> <exit code> <stdout's first line> <stderr's first line> <stderr's line count> -- args
expect() {
  local name=$1 code=$2 stdout=$3 stderr=$4 lines=$5
  shift 6
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$tavok" "$@" >"$out/stdout" 2>"$out/stderr"
  local got=$?
  local gotOut gotErr gotLines
  gotOut=$(head -n1 "$out/stdout")
  gotErr=$(head -n1 "$out/stderr")
  gotLines=$(wc -l <"$out/stderr")
  if [ "$got" != "$code" ] || [ "$gotOut" != "$stdout" ] || [ "$gotErr" != "$stderr" ] ||
     { [ "$lines" != any ] && [ "$gotLines" != "$lines" ]; }; then
    echo "FAIL $name: exit $got (want $code)"
    echo "  stdout: $(cat "$out/stdout")"
    echo "  stderr: $(cat "$out/stderr")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect help 0 "Usage: tavok [options]" "" 0 -- --help
expect short-help 0 "Usage: tavok [options]" "" 0 -- -h
expect version 0 "tavok $(sed -n 's/.*project(Tavok VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" "" 0 -- --version
expect unknown-option 2 "" "tavok: unknown option: --bogus" any -- --bogus
expect stray-argument 2 "" "tavok: unknown option: save.dat" any -- --stats save.dat
# The usage follows the complaint on stderr.
if ! grep -qx "Usage: tavok \[options\]" "$out/stderr"; then
  echo "FAIL the usage is not on stderr after an unknown option"
  failures=$((failures + 1))
fi
expect no-display 1 "" "tavok: cannot open the game's window: no display" 1 --
expect no-display-fullscreen 1 "" "tavok: cannot open the game's window: no display" 1 -- --fullscreen --stats

exit $((failures > 0))
