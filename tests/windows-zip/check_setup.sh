#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows setup program under Wine, as a school's clerk and an administrator meet it:
#
# - for the current user, silently (/S): every file of the zip's folder in
#   %LOCALAPPDATA%\Programs\Velmora, as it is in the zip, with the uninstaller; the Start-menu
#   shortcut, whose target is the installed velmora.exe; the uninstall key under HKCU with what
#   "Apps and features" shows. Velmora started from the shortcut's target in its folder, the
#   typical road typed and the sheet printed (the steps of check_zip.sh), then the uninstaller
#   run by its QuietUninstallString: no file, folder, shortcut or key left;
# - for all users (/S /ALLUSERS), installed twice as an update is: the same in Program Files,
#   the common Start menu and HKLM; a file of the user's put into the folder stays after the uninstall, with the folder, and
#   nothing else does.
#
#   tests/windows-zip/check_setup.sh SETUP_EXE ZIP_FOLDER WORK_FOLDER
#
# ZIP_FOLDER is the folder the zip was made from. WORK_FOLDER is emptied first; it keeps the
# Wine prefix, the screenshot and the PDF for a look afterwards.
set -euo pipefail
setup=$(realpath "$1")
stage=$(realpath "$2")
work=$3
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
# Velmora-<version>-windows-x86_64-setup.exe
version=$(basename "$setup" | sed -n 's/^Velmora-\(.*\)-windows-x86_64-setup\.exe$/\1/p')
. "$(dirname "$0")/road.sh"
lnk_fields=$(realpath "$(dirname "$0")/lnk_fields.py")
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'

# What Wine's Windows side says: an environment variable, a Unix path for a Windows one.
windows_variable() { "$wine" cmd /c echo "%$1%" | tr -d '\r'; }
unix_path() { "$wine" winepath -u "$1" | tr -d '\r'; }
# reg_value ROOT NAME: a value of the uninstall key under HKCU or HKLM, as reg prints it.
reg_value() {
    "$wine" reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
key_exists() { "$wine" reg query "$1\\$uninstall_key" >/dev/null 2>&1; }
# The files under a folder, one a line, relative to it.
files_under() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# check_installed WHO ROOT FOLDER SHORTCUT: the files, the shortcut and the key of one install.
# Sets folder_unix, shortcut_unix and target for the steps after it.
check_installed() {
    local who=$1 root=$2 folder=$3 shortcut=$4 expected name missing=0
    folder_unix=$(unix_path "$folder")
    shortcut_unix=$(unix_path "$shortcut")
    expected=$( (files_under "$stage" && echo uninstall.exe) | LC_ALL=C sort)
    if [ -d "$folder_unix" ] && [ "$(files_under "$folder_unix")" = "$expected" ]; then
        pass "$who: $folder holds the zip's files and uninstall.exe, nothing else"
    else
        fail "$who: $folder holds other files than the zip's: $(diff <(echo "$expected") \
            <(files_under "$folder_unix" 2>/dev/null) | grep '^[<>]' | tr '\n' ' ')"
    fi
    while read -r name; do
        cmp -s "$stage/$name" "$folder_unix/$name" || missing=$((missing + 1))
    done < <(files_under "$stage")
    [ $missing = 0 ] && pass "$who: each file as it is in the zip" ||
        fail "$who: $missing files differ from the zip's"

    if [ -f "$shortcut_unix" ]; then
        local fields
        fields=$(python3 "$lnk_fields" "$shortcut_unix")
        target=$(sed -n 's/^target=//p' <<<"$fields")
        if [ "$target" = "$folder\\velmora.exe" ] &&
            grep -q -x -F "workdir=$folder" <<<"$fields" &&
            grep -q -x -F "icon=$folder\\velmora.exe" <<<"$fields"; then
            pass "$who: the Start-menu shortcut starts $target in its folder, with its icon"
        else
            fail "$who: the Start-menu shortcut is not the installed program's: $fields"
        fi
    else
        fail "$who: no Start-menu shortcut $shortcut"
        target=$folder\\velmora.exe
    fi

    local wanted value bad=
    while IFS='|' read -r name wanted; do
        value=$(reg_value "$root" "$name")
        [ "$value" = "$wanted" ] || bad+=" $name=\"$value\" (not \"$wanted\")"
    done <<EOF
DisplayName|Velmora
DisplayVersion|$version
Publisher|Velmora maintainers
DisplayIcon|$folder\\velmora.exe,0
InstallLocation|$folder
UninstallString|"$folder\\uninstall.exe"
QuietUninstallString|"$folder\\uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
EOF
    # The size "Apps and features" shows, in KiB: the folder's, within a tenth.
    local size actual
    size=$(($(reg_value "$root" EstimatedSize)))
    actual=$(du -s -k "$folder_unix" | cut -f1)
    [ $((size * 10)) -ge $((actual * 9)) ] && [ $((size * 10)) -le $((actual * 11)) ] ||
        bad+=" EstimatedSize=$size (the folder has $actual KiB)"
    [ -z "$bad" ] && pass "$who: $root's uninstall key names Velmora $version and its uninstaller" ||
        fail "$who: $root's uninstall key:$bad"
}

# uninstall WHO ROOT: runs the key's QuietUninstallString as Windows would. The uninstaller
# copies itself out of the folder and returns at once; its copy does the work.
uninstall() {
    local quiet program
    quiet=$(reg_value "$2" QuietUninstallString)
    program=$(sed -n 's/^"\(.*\)" \/S$/\1/p' <<<"$quiet")
    if [ -z "$program" ]; then
        fail "$1: no QuietUninstallString to run"
        return 1
    fi
    "$wine" "$program" /S
}
# Polled after the uninstall: each left thing is checked on its own after it.
uninstalled() {
    ! key_exists "$1" && [ ! -e "$shortcut_unix" ] && [ ! -e "$folder_unix/uninstall.exe" ]
}

cd "$work"
start_wine_and_x
local_appdata=$(windows_variable LOCALAPPDATA)
appdata=$(windows_variable APPDATA)

# --- For the current user ------------------------------------------------------------------
if "$wine" "$setup" /S; then
    pass "the setup program installs for the current user silently"
else
    fail "the silent setup for the current user ends with $?"
fi
check_installed "the user's" HKCU "$local_appdata\\Programs\\Velmora" \
    "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora.lnk"
key_exists HKLM && fail "the user's install wrote HKLM's uninstall key" || true

# Velmora from the Start-menu entry: its target, in its folder, as Explorer starts it.
if start_velmora "$folder_unix" "$target"; then
    check_typical_road
    check_print
fi
stop_velmora

uninstall "the user's" HKCU && wait_for "the user's uninstall" uninstalled HKCU || true
[ ! -e "$folder_unix" ] && pass "the user's uninstall leaves no file or folder" ||
    fail "the user's uninstall leaves: $(find "$folder_unix" 2>/dev/null | tr '\n' ' ')"
[ ! -e "$shortcut_unix" ] && pass "the user's uninstall removes the Start-menu shortcut" ||
    fail "the user's uninstall leaves $shortcut_unix"
! key_exists HKCU && pass "the user's uninstall removes HKCU's uninstall key" ||
    fail "the user's uninstall leaves HKCU's uninstall key"

# --- For all users -------------------------------------------------------------------------
# Wine's user is an administrator, as an elevated start on Windows is.
if "$wine" "$setup" /S /ALLUSERS; then
    pass "the setup program installs for all users silently"
else
    fail "the silent setup for all users ends with $?"
fi
# Installed again over itself, as a newer version is: the earlier install's uninstaller runs
# first (it removes the key, and a value only the first install's key held with it), and the
# files, the shortcut and the key are there once, as after one install.
"$wine" reg add "HKLM\\$uninstall_key" /v EarlierInstall /d 1 /f >/dev/null 2>&1
"$wine" "$setup" /S /ALLUSERS || fail "the second silent setup for all users ends with $?"
[ -z "$(reg_value HKLM EarlierInstall)" ] &&
    pass "installed again, the earlier install is uninstalled first" ||
    fail "installed again, the earlier install's key stays: its uninstaller did not run"
check_installed "all users', installed twice" HKLM "$(windows_variable ProgramW6432)\\Velmora" \
    "$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Velmora.lnk"
key_exists HKCU && fail "the install for all users wrote HKCU's uninstall key" || true

# A file of the user's in the program's folder is not the uninstaller's to remove.
echo "a note of the school's" >"$folder_unix/notes.txt"
uninstall "all users'" HKLM && wait_for "all users' uninstall" uninstalled HKLM || true
[ "$(files_under "$folder_unix" 2>/dev/null)" = notes.txt ] &&
    pass "all users' uninstall removes every file it put and keeps the user's notes.txt" ||
    fail "all users' uninstall leaves: $(find "$folder_unix" 2>/dev/null | tr '\n' ' ')"
[ ! -e "$shortcut_unix" ] && pass "all users' uninstall removes the common Start-menu shortcut" ||
    fail "all users' uninstall leaves $shortcut_unix"
! key_exists HKLM && pass "all users' uninstall removes HKLM's uninstall key" ||
    fail "all users' uninstall leaves HKLM's uninstall key"

check_summary check_setup
