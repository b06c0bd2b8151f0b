#!/usr/bin/env bash
# The Debian package as a player's machine meets it, in a scratch root with its own dpkg
# database (the libraries it depends on are the host's, so their absence there is forced).
#   deb.sh lint <deb>    lintian finds no error, and no warning but the accepted ones
#   deb.sh play <deb>    installed, the game started as an ordinary user on a virtual display
#                        reaches the title with its icon on the window, leaves by its Exit
#                        entry with 0, and has written nothing outside that user's home
#   deb.sh remove <deb>  installed and purged again, nothing of it is left
set -u
mode=$1
deb=$2
work=$(mktemp -d)
trap 'cleanup' EXIT
cleanup() {
  [ -z "${game:-}" ] || kill "$game" 2>/dev/null
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
chmod 755 "$work"
fail() { echo "FAIL $*"; exit 1; }

# The warnings the README lists with the reason each is accepted.
accepted=national-encoding,truetype-font-wrong-filename

install_scratch() {
  root=$work/root
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status"
  dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg -i"; }
}

case $mode in
lint)
  lintian --fail-on error,warning --suppress-tags "$accepted" "$deb" 2>&1 |
    grep -v "running with root privileges"
  [ "${PIPESTATUS[0]}" = 0 ] || fail "lintian"
  echo "ok   lintian: no error, no warning but $accepted"
  ;;

play)
  install_scratch
  [ -x "$root/usr/games/tavok" ] || fail "no /usr/games/tavok"
  home=$work/home
  mkdir -m 700 -p "$home" "$home/run"
  player=()
  if [ "$(id -u)" = 0 ]; then
    chown -R nobody "$home"
    player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=:$(cat "$work/display")
  touch "$work/stamp"
  sleep 1
  # Every file the game and its libraries open for writing, create, rename or remove.
  (cd / && exec env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" \
    DISPLAY="$display" strace -f -qq -e status=successful -o "$work/trace" \
    -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,truncate \
    "${player[@]}" "$root/usr/games/tavok" --stats) >"$work/game.out" 2>&1 &
  game=$!
  window=
  for _ in $(seq 240); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name '^Tavok$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.5
  done
  [ -n "$window" ] || { cat "$work/game.out"; fail "no window"; }
  sleep 12 # the title fades in on a software rasteriser
  # The window carries the game's icon (its width and height lead the property).
  DISPLAY=$display xprop -id "$window" -notype 32c _NET_WM_ICON | grep -qE '= 256, 256,' ||
    fail "the window has not the game's icon"
  press() {
    for key in "$@"; do
      DISPLAY=$display xdotool keydown "$key"; sleep 0.3
      DISPLAY=$display xdotool keyup "$key"; sleep 0.5
    done
  }
  DISPLAY=$display xdotool mousemove --window "$window" 20 20
  # A first start opens on the brightness calibration: the first press lands on Gamma, the
  # next on Done.
  press Down Down Return
  sleep 3
  # The title's menu by the keys, as a player without a mouse: the first press lands on Play,
  # two more reach Exit.
  press Down Down Down Return
  timeout 60 tail --pid="$game" -f /dev/null || fail "the game did not leave by Exit"
  wait "$game"
  status=$?
  game=
  [ "$status" = 0 ] || { cat "$work/game.out"; fail "the game exited with $status"; }
  grep -qE '^stats scene=TitleScene frames=[1-9]' "$work/game.out" ||
    { cat "$work/game.out"; fail "the title was not played"; }

  # What was written, by path; opens for reading only are not. Devices are not files, but
  # shared memory is.
  written=$(grep -vE '^[0-9]+ +(open|openat)\(.*O_RDONLY' "$work/trace" | grep -vE 'resumed>|exited with|killed by' |
    grep -oE '"[^"]*"' | tr -d '"' | sort -u |
    grep -vE "^$home(/|$)" | grep -vE '^/dev/(null|dri/|snd/|tty|urandom|random)' | grep -vE '^/(proc|sys)/')
  [ -z "$written" ] || fail "written outside the user's home: $written"
  changed=$(find "$root" -newer "$work/stamp")
  [ -z "$changed" ] || fail "written inside the installed copy: $changed"
  who=$(id -un)
  [ ${#player[@]} = 0 ] || who=nobody
  echo "ok   the installed game reached the title as $who and wrote only in its home"
  ;;

remove)
  install_scratch
  [ -x "$root/usr/games/tavok" ] || fail "no /usr/games/tavok"
  dpkg --root="$root" --purge tavok >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
  left=$(find "$root" -mindepth 1 ! -path "$root/var" ! -path "$root/var/lib" ! -path "$root/var/lib/dpkg" \
    ! -path "$root/var/lib/dpkg/*")
  [ -z "$left" ] || fail "left after purging: $left"
  echo "ok   purged: nothing of the package is left"
  ;;
*) fail "unknown mode $mode" ;;
esac
