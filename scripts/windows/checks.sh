# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The Windows build met from outside under Wine, each check in a private Wine and X server of
# its own (tests/windows-zip/): a job of scripts/windows.sh, which sources this file and sets
# build, stage, zip_file and setup_file (build.sh). A check is one run_check line here.

run_checks() {
    run_check "checking the zip from outside" \
        tests/windows-zip/check_zip.sh "$zip_file" "$build/zip-check"
    run_check "printing to a printer, a private CUPS queue" \
        tests/windows-zip/check_printer.sh "$zip_file" "$build/printer-check"
    run_check "installing, running and uninstalling the setup program" \
        tests/windows-zip/check_setup.sh "$setup_file" "$stage" "$build/setup-check"
    run_check "checking what a screen reader gets, through a stand-in UI Automation" \
        tests/windows-zip/check_uia.sh "$zip_file" "$build/uia-check"
}
