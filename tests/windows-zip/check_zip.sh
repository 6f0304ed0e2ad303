#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows zip from outside, as a school would meet it: unpacked into an empty
# folder, the licences' full texts in it, velmora.exe started under Wine in a private X
# server, the typical road typed (1390 / 5 / 20, each followed by Tab, then Ctrl+3 for the mode
# "آمادگی"), the verdicts' colours read from a screenshot (six rows green, three red), then
# the sheet printed to PDF through the save dialog Velmora offers when no printer is
# installed, and read back.
#
#   tests/windows-zip/check_zip.sh ZIP WORK_FOLDER
#
# WORK_FOLDER is emptied first; it keeps the unpacked zip, the Wine prefix, the screenshots
# and the PDF for a look afterwards. Needs wine64, Xvfb, xdotool, ImageMagick, poppler-utils.
set -euo pipefail
zip_file=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work/unpacked" "$work/home"
work=$(realpath "$work")

. "$(dirname "$0")/road.sh"

cd "$work/unpacked"
unzip -q "$zip_file"
folder=$(ls)
[ -f "$folder/velmora.exe" ] && pass "the zip unpacks into $folder with velmora.exe" ||
    fail "no velmora.exe in the zip's folder"
# The licences in full, with Windows' line ends: Velmora's notice followed by the GPL-3, the
# LGPL-3 for Qt, and the note naming Qt's source.
without_cr() { tr -d '\r' <"$1"; }
gpl=/usr/share/common-licenses/GPL-3 lgpl=/usr/share/common-licenses/LGPL-3
if [ -f "$folder/LICENSE.txt" ] &&
    grep -q $'^Copyright (C) Velmora maintainers\r$' "$folder/LICENSE.txt" &&
    without_cr "$folder/LICENSE.txt" | tail -n "$(wc -l <"$gpl")" | cmp -s - "$gpl"; then
    pass "LICENSE.txt holds Velmora's notice and the GPL-3's full text"
else
    fail "LICENSE.txt lacks Velmora's notice or the GPL-3's full text"
fi
[ -f "$folder/LGPL-3.txt" ] && without_cr "$folder/LGPL-3.txt" | cmp -s - "$lgpl" &&
    pass "LGPL-3.txt holds the LGPL-3's full text" || fail "LGPL-3.txt lacks the LGPL-3's full text"
[ -f "$folder/SOURCES.txt" ] && grep -q 'LGPL-3.txt' "$folder/SOURCES.txt" &&
    grep -q 'apt-get source qt6-base=' "$folder/SOURCES.txt" &&
    pass "SOURCES.txt names Qt's licence and source" || fail "SOURCES.txt lacks Qt's licence or source"

start_wine_and_x
start_velmora "$work/unpacked/$folder" velmora.exe || exit 1
check_typical_road
check_print
check_system_menu
check_summary check_zip
