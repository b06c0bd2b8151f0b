#!/usr/bin/env bash
# The manual page renders without a warning and names the same options as --help.
# Usage: manual_page.sh <tavok executable> <tavok.6>
set -u
tavok=$1
page=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

warnings=$(LC_ALL=C groff -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
rendered=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>"$err")
warnings=$(cat "$err")
[ -z "$warnings" ] || fail "man warns: $warnings"

# An option is a word starting with a dash at the start of a --help line, and of an entry's
# head line in the page's OPTIONS section.
options() { grep -oE '^ +(-[a-z]|--[a-z-]+)(, --[a-z-]+)?' | grep -oE -- '--?[a-z-]+' | sort -u; }
fromHelp=$("$tavok" --help | options)
fromPage=$(printf '%s\n' "$rendered" | sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | options)
[ -n "$fromHelp" ] || fail "no options read from --help"
missing=$(comm -23 <(echo "$fromHelp") <(echo "$fromPage"))
[ -z "$missing" ] || fail "options of --help missing from the page:" $missing
stale=$(comm -13 <(echo "$fromHelp") <(echo "$fromPage"))
[ -z "$stale" ] || fail "options in the page that --help does not have:" $stale
[ "$failures" = 0 ] && echo "ok   tavok.6: $(echo "$fromPage" | wc -l) options, as --help, no warning"
exit $((failures > 0))
