#!/usr/bin/env bash
# `make install` puts the binary, the desktop entry with the URL scheme and the icon in place
# (checked with a staging DESTDIR, prefix /usr/local as by default).
set -euo pipefail
build=${1:?usage: install-check.sh BUILD_DIR}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr/local >/dev/null
root="$stage/usr/local"
fail() { echo "install-check: $*" >&2; exit 1; }
[ -x "$root/bin/voxquill" ] || fail "no executable bin/voxquill"
desktop="$root/share/applications/voxquill.desktop"
[ -f "$desktop" ] || fail "no share/applications/voxquill.desktop"
grep -qx 'MimeType=x-scheme-handler/voxquill;' "$desktop" || fail "the desktop entry does not claim the voxquill scheme"
grep -qx 'Exec=voxquill %U' "$desktop" || fail "the desktop entry does not pass URLs on"
[ -f "$root/share/icons/hicolor/scalable/apps/voxquill.svg" ] || fail "no icon"
echo "install-check: ok"
