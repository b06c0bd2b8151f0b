#!/usr/bin/env bash
# What software centres read: the metainfo alone, then the installed tree (metainfo, desktop
# entry and icons found by the same id), both with no issue at all, pedantic ones included.
# Usage: appstream.sh <build folder> <metainfo file>
set -u
build=$1
metainfo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# validate <what> -- command: every issue is a line "X: ..." (E, W, I or P).
validate() {
  local what=$1
  shift 2
  local out
  out=$("$@" 2>&1)
  local code=$?
  if [ "$code" != 0 ] || grep -qE '^[EWIP]: ' <<<"$out"; then
    echo "FAIL $what (exit $code):"
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}

validate "metainfo" -- appstreamcli validate --no-net --pedantic "$metainfo"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { echo "FAIL install"; exit 1; }
validate "installed tree" -- appstreamcli validate-tree --no-net --pedantic "$work/prefix"
exit $((failures > 0))
