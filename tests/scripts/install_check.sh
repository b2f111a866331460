#!/usr/bin/env bash
# Installs the build into a staging folder and makes the Debian package, then checks that the
# program, its data, the menu entry, the icon and the catalog file type land in the standard places.
set -euo pipefail
build="$(cd "${CALYX_PROGRAM_DIR:?}/.." && pwd)"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
for f in bin/calyx-music bin/calyx-music-cli \
         share/applications/calyx-music.desktop \
         share/mime/packages/calyx-music.xml \
         share/icons/hicolor/scalable/apps/calyx-music.svg \
         share/calyx-music/template.bin share/calyx-music/demo.muf \
         share/calyx-music/help/index.htm; do
  [ -e "$root/$f" ] || { echo "install: missing $f"; exit 1; }
done
grep -q '^Exec=calyx-music %f$' "$root/share/applications/calyx-music.desktop"
grep -q '^MimeType=application/x-calyx-music-catalog;$' "$root/share/applications/calyx-music.desktop"
grep -q 'pattern="\*.muf"' "$root/share/mime/packages/calyx-music.xml"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/calyx-music.desktop"
fi
if command -v update-mime-database >/dev/null; then
  update-mime-database "$root/share/mime" >/dev/null 2>&1
  grep -q 'application/x-calyx-music-catalog:\*.muf' "$root/share/mime/globs"
fi

if command -v dpkg-deb >/dev/null; then
  (cd "$stage" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$stage/pkg" >/dev/null)
  deb="$(ls "$stage"/pkg/calyx-music_*.deb)"
  contents="$(dpkg-deb -c "$deb")"
  for f in ./usr/bin/calyx-music ./usr/share/applications/calyx-music.desktop \
           ./usr/share/mime/packages/calyx-music.xml ./usr/share/calyx-music/demo.muf; do
    grep -qF "$f" <<<"$contents" || { echo "package: missing $f"; exit 1; }
  done
  dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
fi
echo "install check: ok"
