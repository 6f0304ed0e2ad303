#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_install_tree.sh BUILD_DIR WORK_DIR PRINT_MODULE
# Installs the build into WORK_DIR/usr and checks that the desktop finds what the entry names:
# the program of Exec= on the path, the icon of Icon= in the hicolor theme, and that the
# installed metainfo passes AppStream's tree check (file named after the id, entry present).
# PRINT_MODULE is where the program looks for its print module, from its own folder.
set -eu
build=$1
root=$2
print_module=$3
rm -rf "$root"
cmake --install "$build" --prefix "$root/usr" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
entry=$root/usr/share/applications/velmora.desktop
[ -f "$entry" ] || fail "no $entry"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program in bin/"
[ -f "$root/usr/bin/$print_module" ] || fail "no print module at bin/$print_module"

icon=$(sed -n 's/^Icon=//p' "$entry")
svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] || fail "Icon=$icon has no $svg"
grep -q '<svg' "$svg" || fail "$svg is no SVG"

appstreamcli validate-tree --no-net "$root"
echo "install tree OK"
