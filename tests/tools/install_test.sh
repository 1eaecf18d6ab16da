#!/bin/sh
# Installs the game into a scratch DESTDIR, moves the installed tree elsewhere (so only the lookup relative
# to the programs can find the content: the build's source path is never asked), runs the installed tools
# from there and validates the desktop and AppStream files; then builds the .deb, checks its file list, and
# installs and removes it in a scratch dpkg root.
# Usage: install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/heliostat-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "install test: $*" >&2
    exit 1
}
id=org.heliostat.Heliostat
files="games/heliostat games/heliostat-sim share/games/heliostat/config/game.json
share/games/heliostat/game/Managers.json share/applications/$id.desktop share/metainfo/$id.metainfo.xml
share/icons/hicolor/scalable/apps/$id.svg share/man/man6/heliostat.6.gz share/man/man6/heliostat-sim.6.gz"
for size in 16 32 48 64 128 256; do files="$files share/icons/hicolor/${size}x$size/apps/$id.png"; done

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install failed"
mkdir -p "$work/elsewhere"
mv "$work/dest/usr" "$work/elsewhere/heliostat"
root="$work/elsewhere/heliostat"
for f in $files; do [ -e "$root/$f" ] || fail "the installed tree lacks $f"; done

cd "$work"
out=$("$root/games/heliostat-sim" check-content 2>&1) || fail "the installed check-content failed: $out"
case "$out" in
*"in $root/share/games/heliostat"*) ;;
*) fail "the installed check-content did not read the installed content: $out" ;;
esac
"$root/games/heliostat-sim" play --level "Level 1-1" --bot greedy >"$work/play.json" 2>"$work/play.err" ||
    fail "the installed play failed: $(cat "$work/play.err")"
grep -q '"result":"win"' "$work/play.json" || fail "the installed bot did not win Level 1-1: $(cat "$work/play.json")"
desktop-file-validate "$root/share/applications/$id.desktop" || fail "the desktop file does not validate"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "the metainfo file does not validate: $(cat "$work/appstream.log")"

cpack -G DEB -B "$work/deb" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/deb/heliostat_*_*.deb)
dpkg-deb -c "$deb" >"$work/list"
for f in $files; do grep -q " \./usr/$f\$" "$work/list" || fail "the package lacks /usr/$f"; done
dpkg-deb -f "$deb" Package Section Depends | grep -q "^Section: games" || fail "the package is not in section games"

# Install and remove it in a scratch root: every file comes and goes.
r="$work/root"
mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates"
: >"$r/var/lib/dpkg/status"
dpkg --root="$r" --force-not-root --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg -i failed: $(tail -5 "$work/dpkg.log")"
for f in $files; do [ -e "$r/usr/$f" ] || fail "dpkg -i did not install /usr/$f"; done
"$r/usr/games/heliostat-sim" check-content >/dev/null 2>&1 || fail "check-content from the package failed"
dpkg --root="$r" --force-not-root --force-script-chrootless -r heliostat >>"$work/dpkg.log" 2>&1 ||
    fail "dpkg -r failed: $(tail -5 "$work/dpkg.log")"
[ ! -e "$r/usr" ] || fail "dpkg -r left files behind: $(find "$r/usr" -type f | head -5)"
echo "install test: installed, moved, ran, validated, packaged, installed and removed"
