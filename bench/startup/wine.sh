#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows build under Wine, against the minimal window built the same way:
#
#   bench/startup/wine.sh [--tables N] [OPTIONS]
#
# OPTIONS go to run.py (--runs 15, --verbose, ...). Pin it to CPUs with taskset; run.py starts
# its own Xvfb.
#
# It needs a Windows build with the tests (scripts/windows.sh --test, or build-windows/
# configured with BUILD_TESTING=ON), which builds startup_minimal.exe and startup_phases.exe.
# It unpacks the zip into build-windows/bench-startup/ and puts both programs beside
# velmora.exe, stripped as the zip's programs are, so that all three load the same DLLs,
# plugins and qt.conf. Its Wine prefix has Wine's Tahoma in the fonts folder and the registry,
# where Windows has its own and Qt's FreeType font engine looks, and its Wine server is kept
# running during the runs, so that no run starts one. With --tables N, N table files made from
# data/rules/1395-96.csv (the school years 1396-97, 1397-98, ...) lie in the rules folder
# beside velmora.exe.
#
# Environment: BUILD_DIR (build-windows).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$root/${BUILD_DIR:-build-windows}
wine=/usr/lib/wine/wine64
mingw=x86_64-w64-mingw32

tables=0
while [ $# -gt 0 ]; do
    case "$1" in
    --tables)
        tables=$2
        shift 2
        ;;
    *) break ;;
    esac
done

zip=$(find "$build" -maxdepth 1 -name 'Velmora-*-windows-x86_64.zip' -print -quit)
for file in "$zip" "$build/startup_minimal.exe" "$build/startup_phases.exe"; do
    [ -n "$file" ] && [ -f "$file" ] || {
        echo "wine.sh: no ${file:-zip} in $build: build with scripts/windows.sh --test" >&2
        exit 1
    }
done

work=$build/bench-startup
rm -rf "$work/unpacked" && mkdir -p "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d -print -quit)
for program in startup_minimal startup_phases; do
    "$mingw-strip" --strip-unneeded -o "$folder/$program.exe" "$build/$program.exe"
done
if [ "$tables" -gt 0 ]; then
    mkdir -p "$folder/rules"
    for year in $(seq 1396 $((1395 + tables))); do
        sed "2,\$s/^1395,/$year,/" data/rules/1395-96.csv \
            >"$folder/rules/$year-$(printf %02d $(((year + 1) % 100))).csv"
    done
fi

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
unset WINEPATH
wineserver -k 2>/dev/null || true
mkdir -p "$WINEPREFIX"
wineserver -p 600
trap 'wineserver -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ]; then
    "$wine" wineboot -i >/dev/null 2>&1
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
    "$wine" reg add "$key" /v 'Tahoma (TrueType)' /d tahoma.ttf /f >/dev/null 2>&1
    "$wine" reg add "$key" /v 'Tahoma Bold (TrueType)' /d tahomabd.ttf /f >/dev/null 2>&1
fi

python3 bench/startup/run.py --wrapper "$wine" "$folder/velmora.exe" "$folder/startup_minimal.exe" \
    "$@"
