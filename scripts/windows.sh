#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmora for 64-bit Windows on Debian 12 and packs it as a zip that runs as it is:
#
#   scripts/windows.sh [--test]
#
# It installs the cross compilers, Wine and the tools, fetches Qt's source from Debian,
# cross-builds the Qt modules Velmora needs once (cached under ~/.cache/velmora/, keyed by
# Qt's version and its configure options), builds Velmora into build-windows/ and makes
# build-windows/Velmora-<version>-windows-x86_64.zip, and beside it a setup program of the same
# files, Velmora-<version>-windows-x86_64-setup.exe (NSIS, resources/velmora-setup.nsi). With
# --test it then runs the offscreen QtTest programs under Wine, checks the zip from outside
# (tests/windows-zip/check_zip.sh), installs, runs and uninstalls the setup program
# (tests/windows-zip/check_setup.sh), prints the sheet through Windows' print dialog to a
# private CUPS queue and compares it with the PDF's (tests/windows-zip/check_printer.sh), and
# checks what a screen reader gets from the program (tests/windows-zip/check_uia.sh).
#
# Each job is a file under scripts/windows/ that defines its steps as functions: packages.sh
# (the packages), qt.sh (Qt for Windows, built once), build.sh (Velmora, the zip and the setup
# program), qttests.sh (the QtTest programs under Wine) and checks.sh (the checks from
# outside). This file reads them all, then runs the steps in order. A step that fails ends the
# script there; with --test every test runs, and the script fails if any of them failed.
#
# Environment: JOBS (all cores), VELMORA_CACHE (~/.cache/velmora), BUILD_DIR (build-windows),
# VELMORA_WERROR (ON with --test, else OFF).
set -euo pipefail
# A command substitution fails where a command inside it fails, as the script does; a command
# that ends the script says so, with its file and line.
shopt -s inherit_errexit
set -E
trap 'echo "windows.sh: ${BASH_SOURCE[0]##*/}, line $LINENO: \"$BASH_COMMAND\" failed with status $?" >&2' ERR
# Read whole before it runs, and the job files with it: an edit to them during a long build
# does not reach it.
{
script_dir=$(dirname "$0")
cd "$script_dir/.."
root=$PWD
. scripts/apt.sh
. scripts/windows/packages.sh
. scripts/windows/qt.sh
. scripts/windows/build.sh
. scripts/windows/qttests.sh
. scripts/windows/checks.sh

run_tests=0
case "${1:-}" in
--test) run_tests=1 ;;
"") ;;
*)
    echo "usage: scripts/windows.sh [--test]" >&2
    exit 2
    ;;
esac

if [ -n "${JOBS:-}" ]; then
    jobs=$JOBS
else
    jobs=$(nproc)
fi
cache=${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}
build=$root/${BUILD_DIR:-build-windows}
mingw=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
# Wine's 64-bit loader itself: the wine command would say at every run that 32-bit Wine is
# missing, which nothing here needs.
wine=/usr/lib/wine/wine64

log() {
    local now
    now=$(date -u +%H:%M:%S)
    printf '\n== windows.sh: %s (%s)\n' "$*" "$now"
}

# run_check WHAT COMMAND...: logs what is checked and runs the command; a failure fails the
# script at its end, and the next check still runs.
status=0
run_check() {
    log "$1"
    shift
    "$@" || status=1
}

install_windows_packages
build_windows_qt
build_velmora
pack_zip
make_setup_program
[ $run_tests = 1 ] || exit 0

start_test_wine
run_qttests
run_checks
stop_test_wine
exit $status
}
