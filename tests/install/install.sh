#!/usr/bin/env bash
# Installs the build into a scratch prefix, checks the layout, the desktop entry and the icons,
# makes the installed copy read-only and plays it through a pause as an ordinary user (root
# runs the game as "nobody": root may write anywhere). The capture must land in that user's
# cache folder, the settings in the config folder, and nothing else may change.
# Usage: install.sh <build folder> <installed_pause_test executable>
set -eu
build=$1
pauseTest=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
fail() { echo "FAIL $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for file in share/tavok/bin/tavok share/tavok/Assets/BackGround/Title.png \
            share/tavok/Assets/Font/KillingFont.otf \
            share/tavok/SourceCode/Shade/PointLight/PointLightVS.vso \
            share/tavok/SourceCode/Shade/PointLight/PointLightPS.pso \
            share/applications/org.tavok.tavok.desktop \
            share/metainfo/org.tavok.tavok.metainfo.xml share/man/man6/tavok.6; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
[ -L "$prefix/bin/tavok" ] && [ -x "$prefix/bin/tavok" ] || fail "bin/tavok is not a link to the game"
[ ! -e "$prefix/share/tavok/Assets/BackGround/GameScene.png" ] || fail "a pause capture was installed"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.tavok.tavok.png
  # The PNG header's width and height, big-endian at bytes 16..23.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.tavok.tavok.desktop" || fail "desktop entry"
fi
grep -qx "Exec=\"$prefix/bin/tavok\"" "$prefix/share/applications/org.tavok.tavok.desktop" ||
  fail "the desktop entry does not start $prefix/bin/tavok"

# The command, through its link, from another folder.
(cd / && "$prefix/bin/tavok" --version) | grep -q "^tavok " || fail "bin/tavok --version"

chmod -R a-w "$prefix"
home=$work/home
mkdir -p "$home"
player=()
# A copy the player can reach, wherever the build tree lies (root's home is closed to others).
cp "$pauseTest" "$work/installed_pause_test"
pauseTest=$work/installed_pause_test
if [ "$(id -u)" = 0 ]; then
  chown nobody "$home"
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
touch "$work/stamp"
sleep 1
(cd "$prefix/share/tavok/bin" &&
  env -u XDG_CONFIG_HOME HOME="$home" XDG_CACHE_HOME="$home/.cache" "${player[@]}" "$pauseTest") ||
  fail "the installed game's pause"

changed=$(find "$prefix" -newer "$work/stamp")
[ -z "$changed" ] || fail "written inside the installed copy: $changed"
# The game's only files are its capture and its settings. The libraries below it keep their
# own: Mesa its shader cache, and PulseAudio's client, in a session without XDG_RUNTIME_DIR, a
# runtime link.
others=$(find "$home" ! -type d ! -path "$home/.cache/tavok/GameScene.png" \
  ! -path "$home/.config/tavok/settings.ini" \
  ! -path "$home/.cache/mesa_shader_cache/*" ! -path "$home/.config/pulse/*")
[ -z "$others" ] || fail "written in the user's folders: $others"
echo "ok   installed copy, read-only data, capture in $home/.cache/tavok, settings in $home/.config/tavok"
