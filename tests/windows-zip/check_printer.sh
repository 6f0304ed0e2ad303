#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the sheet printed through a real printer's road under Wine against the file road's:
# the zip's velmora.exe, the typical road typed as check_zip.sh types it, first with no printer
# (the save dialog writes the sheet's PDF), then with a printer that Wine takes from a private
# CUPS server (cupsd run by this script, its own folder and port, one queue whose backend
# writes each job to a file): Ctrl+P opens Windows' print dialog, Return prints, and the job
# Wine's PostScript driver sent to the queue is read back. Wine's driver writes the text as
# outlines, so the two sheets are compared as pictures (compare_sheets.py): both drawn at one
# resolution, cropped to their ink, and every text line's ink matched within a pixel; a word
# moved by a space or a colon carried to the line's end fails.
#
#   tests/windows-zip/check_printer.sh ZIP WORK_FOLDER
#
# WORK_FOLDER is emptied first; it keeps the unpacked zip, the Wine prefix, the CUPS folder with
# its logs, the job, both pictures and their difference (difference.png: the file road's ink
# grey, unmatched ink black) for a look afterwards. Needs wine64, Xvfb, xdotool, ImageMagick,
# poppler-utils, cups-daemon, cups-client, ghostscript, python3. Without cupsd it says so and
# checks nothing.
set -euo pipefail
zip_file=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work/unpacked" "$work/home"
work=$(realpath "$work")
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "check_printer: SKIP: no cupsd or lpadmin (packages cups-daemon, cups-client): the printer road is not checked"
    exit 0
fi

. "$here/road.sh"

cd "$work/unpacked"
unzip -q "$zip_file"
folder=$work/unpacked/$(ls)

# --- A private CUPS server --------------------------------------------------------------------
# Everything in its own folder: its configuration, spool, logs, and a backend of its own,
# velmora-file, which writes each job whole into out/ (the scheduler's own file: device writes
# nothing for a queue without filters). Run by root, the scheduler runs backends as lp, which
# must be able to write there.
cups=$work/cups
cupsd_pid=''
stop_cups() {
    [ -z "$cupsd_pid" ] || { kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null; } || true
    cupsd_pid=
}
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
start_cups() {
    mkdir -p "$cups/spool" "$cups/cache" "$cups/state" "$cups/tmp" "$cups/log" "$cups/out" \
        "$cups/bin/backend"
    chmod 0777 "$cups/out"
    ln -s /usr/lib/cups/daemon "$cups/bin/daemon"
    ln -s /usr/lib/cups/notifier "$cups/bin/notifier"
    cat >"$cups/bin/backend/velmora-file" <<'EOF'
#!/bin/sh
# With no arguments a backend describes itself; else: job, user, title, copies, options, [file].
[ $# = 0 ] && { echo 'file velmora-file "Unknown" "A file of each job"'; exit 0; }
umask 022
out=${DEVICE_URI#velmora-file:}
if [ -n "${6:-}" ]; then cat "$6"; else cat; fi >"$out/job-$1.part" &&
    mv "$out/job-$1.part" "$out/job-$1.prn"
EOF
    chmod 0755 "$cups/bin/backend/velmora-file"
    local user=''
    [ "$(id -u)" = 0 ] || user="User $(id -un)"
    cat >"$cups/cups-files.conf" <<EOF
$user
ServerRoot $cups
ServerBin $cups/bin
DataDir /usr/share/cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
EOF
    # A port just found free may be taken before cupsd binds it: three tries.
    for _ in 1 2 3; do
        port=$(free_port)
        cat >"$cups/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow from 127.0.0.1
  </Limit>
</Policy>
EOF
        cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
        cupsd_pid=$!
        cups_server=127.0.0.1:$port
        export CUPS_SERVER=$cups_server
        if wait_for "the CUPS server" lpstat -r; then
            return 0
        fi
        stop_cups
    done
    return 1
}

# Wine asks CUPS for its printers through libcups, at CUPS_SERVER, when a program loads its
# spooler: the server runs from the start, its queue comes only for the second road.
trap stop_cups EXIT
if start_cups; then
    pass "a private CUPS server runs at $CUPS_SERVER"
else
    fail "the private CUPS server did not start:"
    cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null || true
    check_summary check_printer
    exit 1
fi
start_wine_and_x
trap 'cleanup; stop_cups' EXIT

# --- The file road: no printer, the sheet's PDF through the save dialog ------------------------
start_velmora "$folder" velmora.exe || exit 1
check_typical_road
check_print
stop_velmora
[ -s "$work/sheet.pdf" ] || {
    check_summary check_printer
    exit 1
}

# --- The printer road: Windows' print dialog, the printer's driver, the queue -----------------
lpadmin -p velmora -v "velmora-file:$cups/out" -E >"$cups/log/lpadmin.out" 2>&1 &&
    lpadmin -d velmora >>"$cups/log/lpadmin.out" 2>&1 &&
    pass "the queue velmora is the CUPS server's default" ||
    fail "lpadmin made no queue: $(cat "$cups/log/lpadmin.out")"
start_velmora "$folder" velmora.exe || exit 1
check_typical_road
job() { find "$cups/out" -name 'job-*.prn' -size +1k | grep -m1 .; }
print_dialog() { xdotool search --onlyvisible --name '^Print$' 2>/dev/null | head -1 | grep .; }
# Wine's print dialog (its title "Print"): Return takes its default button, OK; pressed again
# while the dialog stays open.
accept_print() {
    job && return
    local dialog
    if dialog=$(print_dialog); then
        timeout 10 xdotool windowfocus --sync "$dialog" 2>/dev/null || true
        xdotool key Return
        sleep 1
    fi
    job
}
xdotool key ctrl+p
if wait_for "Windows' print dialog" print_dialog; then
    pass "Ctrl+P opens Windows' print dialog, with a printer installed"
else
    fail "Ctrl+P opened no print dialog; the windows shown: $(xdotool search --onlyvisible --classname '^velmora\.exe$' getwindowname %@ 2>/dev/null | tr '\n' ',')"
fi
if wait_for "the job in the queue" accept_print; then
    cp "$(job)" "$work/job.ps"
    pass "the queue velmora gets the job: $(du -h "$work/job.ps" | cut -f1)"
    head -c 64 "$work/job.ps" | grep -q '^%!PS-Adobe' &&
        grep -a -q '^%%Creator: Wine PostScript Driver' "$work/job.ps" &&
        pass "it is PostScript from Wine's printer driver" ||
        fail "it is no PostScript of Wine's driver: $(head -c 200 "$work/job.ps" | tr -c '[:print:]\n' '?')"
    grep -a -q '^%%Pages: 1$' "$work/job.ps" && [ "$(grep -a -c '^%%Page: ' "$work/job.ps")" = 1 ] &&
        pass "one page" || fail "not one page ($(grep -a '^%%Pages\?:' "$work/job.ps" | tr '\n' ' '))"
    grep -a -q 'PageSize *\[595 842\]' "$work/job.ps" && pass "A4 (595 x 842 pt)" ||
        fail "not A4: $(grep -a 'PageSize' "$work/job.ps" | head -3)"

    # Both sheets as grey pictures at 150 dpi (a space of the sheet's text is 6 or 7 pixels),
    # drawn by ghostscript without smoothing, so that the same ink comes out the same.
    for road in file-road:sheet.pdf printed:job.ps; do
        gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r150 \
            -sOutputFile="$work/${road%%:*}.pgm" "$work/${road#*:}"
    done
    if python3 "$here/compare_sheets.py" "$work/file-road.pgm" "$work/printed.pgm" \
        "$work/difference.pgm" >"$work/comparison.txt"; then
        pass "the printed sheet matches the file road's, line by line: $(tail -1 "$work/comparison.txt")"
    else
        fail "the printed sheet differs from the file road's ($work/difference.png):"
        sed 's/^/         /' "$work/comparison.txt"
    fi
    convert "$work/difference.pgm" "$work/difference.png" 2>/dev/null || true
else
    fail "no job reached the queue"
    tail -20 "$cups/log/error_log" 2>/dev/null || true
fi
stop_velmora
check_summary check_printer
