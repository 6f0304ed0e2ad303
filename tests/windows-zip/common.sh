# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What every check of the Windows build under Wine shares (check_zip.sh, check_setup.sh,
# check_printer.sh and check_uia.sh, through road.sh): the pass and fail counts and their
# summary, polling with a time limit, a private X server and the clean-up at exit, the Wine
# prefix set up, and the typical road typed.
#
# The sourcing script sets work (its folder, made and emptied by it) before it sources this
# file, and window (Velmora's X window) before it types the road. Needs wine64, Xvfb, xdotool.
wine=/usr/lib/wine/wine64
timeout=${VELMORA_CHECK_TIMEOUT:-120}

# A command that ends the check (set -e) says so, with its file and line: the steps' own
# output often goes to /dev/null.
set -E
trap 'echo "${0##*/}: ${BASH_SOURCE[0]##*/}, line $LINENO: \"$BASH_COMMAND\" ended the check with status $?" >&2' ERR

failures=0 passes=0
pass() {
    echo "PASS   : $*"
    passes=$((passes + 1))
}
fail() {
    echo "FAIL!  : $*"
    failures=$((failures + 1))
}
# check WHAT COMMAND...: passes or fails by the command's status.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# check_summary NAME: prints the counts; fails if a check failed.
check_summary() {
    echo "$1: $passes passed, $failures failed"
    [ $failures = 0 ]
}

# Polls a command until it succeeds, for at most $timeout seconds.
wait_for() {
    local what=$1 deadline=$((SECONDS + timeout))
    shift
    until "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ]; then
            echo "${0##*/}: timed out waiting for $what" >&2
            return 1
        fi
        sleep 0.2
    done
}

# The X server, the Velmora started (its process in velmora) and the Wine server end with the
# script, however it ends.
xvfb='' velmora=''
cleanup() {
    [ -z "$velmora" ] || kill "$velmora" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
# A private X server, on a display of its own choosing; sets DISPLAY.
start_x() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    trap cleanup EXIT
    wait_for "the X server" test -s "$work/display"
    local display
    display=$(cat "$work/display")
    export DISPLAY=:$display
}

# Sets up the Wine prefix (WINEPREFIX, made here); what wineboot says is kept in the work
# folder, and shown if it fails.
boot_wine() {
    if ! "$wine" wineboot -i >"$work/wineboot.log" 2>&1; then
        echo "${0##*/}: wineboot failed:" >&2
        cat "$work/wineboot.log" >&2
        return 1
    fi
}

# The typical road, typed as the operator types it: the window opens with the year field
# focused and its text selected. Should the keys have come before Wine passed them on, the
# road is typed once more ("type_road again") from a click into the year field (at its place
# in the window). The pointer then leaves the window's rows.
type_road() {
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
    if [ "${1:-}" = again ]; then
        xdotool mousemove --window "$window" 66 63 click 1
        xdotool key ctrl+a
    fi
    xdotool type --delay 60 1390
    xdotool key Tab
    xdotool type --delay 60 5
    xdotool key Tab
    xdotool type --delay 60 20
    xdotool key Tab ctrl+3
    xdotool mousemove 0 0
}
