# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The steps of meeting the Windows build from outside under Wine, shared by check_zip.sh (the
# zip), check_setup.sh (the setup program), check_printer.sh (a printer's road) and
# check_uia.sh (what a screen reader gets): a private
# Wine and X server, Velmora started and its window found, the typical road typed and its
# verdicts' colours read from a screenshot, the sheet printed to PDF and read back, the system
# menu. Each check prints PASS or FAIL and counts; check_summary prints the counts and fails if
# any check did (common.sh).
#
# The sourcing script sets work (its folder, made and emptied by it) before it sources this
# file. Needs wine64, Xvfb, xdotool, ImageMagick, poppler-utils.
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# A private Wine and a private X server: nothing of the user's is read or written. Wine's
# menu builder stays off, so shortcuts made inside Wine add nothing to the X desktop's menus.
# Wine takes its printers from CUPS: CUPS_SERVER names the server the sourcing script sets in
# cups_server, or none, so the machine's and the user's printers stay out, and without a
# server of its own no printer is installed. dll_overrides, where the sourcing script sets it,
# adds its own DLL overrides to Wine's.
start_wine_and_x() {
    mkdir -p "$work/home"
    export CUPS_SERVER=${cups_server:-$work/no-cups-server}
    export HOME=$work/home WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d${dll_overrides:+;$dll_overrides}"
    unset WINEPATH
    start_x
    boot_wine
    # Windows has Tahoma among its fonts, in its fonts folder and registry; Wine draws its own
    # copy through GDI, but has it in neither, where Qt's FreeType font engine looks.
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    for face in tahoma tahomabd; do
        cp "/usr/share/wine/fonts/$face.ttf" "$fonts/"
    done
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Tahoma (TrueType)' \
        /d tahoma.ttf /f >/dev/null 2>&1
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
        /v 'Tahoma Bold (TrueType)' /d tahomabd.ttf /f >/dev/null 2>&1
}

# start_velmora FOLDER PROGRAM: starts PROGRAM (a path Wine takes) in FOLDER and waits for its
# window; sets window and the window's geometry (X, Y, WIDTH, HEIGHT).
start_velmora() {
    (cd "$1" && WINEQT_FORCE_STDERR_LOGGING=1 exec "$wine" "$2") >"$work/velmora.log" 2>&1 &
    velmora=$!
    if wait_for 'the window "Velmora - Tarquil"' xdotool search --onlyvisible --name '^Velmora - Tarquil$'; then
        pass 'the window "Velmora - Tarquil" shows'
    else
        fail 'no window "Velmora - Tarquil"'
        cat "$work/velmora.log"
        return 1
    fi
    window=$(xdotool search --onlyvisible --name '^Velmora - Tarquil$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Ends the Velmora that start_velmora started, and waits until it has gone.
stop_velmora() {
    [ -n "$velmora" ] || return 0
    kill "$velmora" 2>/dev/null || true
    wait "$velmora" 2>/dev/null || true
    velmora=
}

# The rows of the result area that hold a pixel of exactly this colour, gathered into bands
# (a line of text); prints the number of bands.
bands_of() {
    convert "$1" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -alpha off \
        -fill black +opaque "$2" -fill white -opaque "$2" -scale "1x${HEIGHT}!" \
        -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { if ($0 !~ /#000000/) { if (!inside && $2 - last > 6) n++; inside = 1; last = $2 } else inside = 0 }
                      END { print n + 0 }'
}

shot=$work/typical-road.png
road_shown() {
    import -window root "$shot" &&
        [ "$(bands_of "$shot" 'rgb(0,128,0)')" = 6 ] && [ "$(bands_of "$shot" 'rgb(255,0,0)')" = 3 ]
}
check_typical_road() {
    type_road
    if wait_for "six green rows and three red" road_shown ||
        { type_road again && wait_for "six green rows and three red, typed again" road_shown; }; then
        pass "the typical road shows six rows in green (0,128,0) and three in red (255,0,0)"
    else
        fail "the typical road shows $(bands_of "$shot" 'rgb(0,128,0)') green rows and $(bands_of "$shot" 'rgb(255,0,0)') red ($shot)"
    fi
}

# Printing: under Wine no printer is installed, so Qt prints to PDF, and Velmora asks for the
# file with the system's save dialog, which offers the child's sheet in the documents folder.
# The sheet's file, once the dialog has closed; it is whole when pdfinfo can read it.
find_pdf() {
    find "$WINEPREFIX/drive_c/users" "$HOME" -name 'Velmora-1390-05-20-1395-96.pdf' -size +1k 2>/dev/null |
        grep -m1 . && ! xdotool search --onlyvisible --name 'ذخیره برگه' >/dev/null 2>&1
}
# Return takes the file offered; pressed again while the dialog is still open.
accept_offer() {
    find_pdf && return
    if [ -n "$dialog" ] && xdotool search --onlyvisible --name 'ذخیره برگه' >/dev/null 2>&1; then
        timeout 10 xdotool windowfocus --sync "$dialog" 2>/dev/null || true
        xdotool key Return
        sleep 1 # a second press only after the dialog has had time to take the first
    fi
    find_pdf
}
check_print() {
    dialog=
    xdotool key ctrl+p
    if wait_for "the save dialog" xdotool search --onlyvisible --name 'ذخیره برگه'; then
        pass "Ctrl+P opens the save dialog"
        dialog=$(xdotool search --onlyvisible --name 'ذخیره برگه' | head -1)
    else
        fail "Ctrl+P opened no save dialog"
    fi
    if wait_for "the sheet's PDF" accept_offer && wait_for "a readable PDF" pdfinfo "$(find_pdf | head -1)"; then
        pdf=$(find_pdf | head -1)
        cp "$pdf" "$work/sheet.pdf"
        pass "the sheet is written where it was offered, Wine's documents folder: $pdf"
        info=$(pdfinfo "$work/sheet.pdf")
        grep -q '^Pages: *1$' <<<"$info" && grep -q 'Page size: *595 x 842 pts (A4)' <<<"$info" &&
            pass "one A4 page" || fail "not one A4 page: $info"
        fonts=$(pdffonts "$work/sheet.pdf" | tail -n +3 | awk '{print $1}' | sed 's/^[A-Z]*+//' | sort -u)
        # Wine's Tahoma names itself WineTahoma inside; Microsoft's, Tahoma.
        [ "$(grep -c -v -x '\(Wine\)\?Tahoma' <<<"$fonts")" = 0 ] && [ -n "$fonts" ] &&
            pass "Tahoma alone ($fonts)" || fail "fonts: $fonts"
        pdftotext -layout "$work/sheet.pdf" "$work/sheet.txt"
        # Persian comes out of the PDF in presentation forms; the birth date, the school year
        # and the first record's range of birth dates are digits, the same either way.
        for expected in 1390/05/20 "1395 - 96" "1387/07/01"; do
            if grep -q -F "$expected" "$work/sheet.txt"; then
                pass "the sheet's text holds $expected"
            else
                fail "the sheet's text lacks $expected ($work/sheet.txt)"
            fi
        done
    else
        fail "no PDF written"
    fi
}

# Alt+Space opens the window's system menu (move, minimise, close), as in any Windows program,
# though the window has no frame: a menu window of Velmora's shows, and Escape closes it.
# Wine names each X window of a program after its exe (the class hint's name), menus too.
shown_windows() { xdotool search --onlyvisible --classname '^velmora\.exe$' 2>/dev/null | sort; }
menu_shown() { [ -n "$(comm -13 <(echo "$before") <(shown_windows))" ]; }
menu_closed() { ! menu_shown; }
check_system_menu() {
    before=$(shown_windows)
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key alt+space
    if wait_for "the system menu" menu_shown; then
        pass "Alt+Space opens the system menu"
        xdotool key Escape
        wait_for "the system menu to close" menu_closed && pass "Escape closes it" ||
            fail "Escape leaves the system menu open"
    else
        fail "Alt+Space opens no system menu"
    fi
}
