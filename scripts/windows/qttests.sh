# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The QtTest programs under Wine: a job of scripts/windows.sh, which sources this file and
# sets build, jobs, wine and dll_folders (build.sh).

# A Wine prefix of the tests' own, set up before ctest starts: the first Wine process's
# background services would otherwise hold ctest's output pipe until the test times out.
start_test_wine() {
    export WINEPREFIX=$build/wine-prefix WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # The tests find the DLLs where they were built: Qt's, and the compiler's runtime, as
    # Windows paths on Wine's drive Z: (the build machine's root).
    local folder path=
    for folder in "${dll_folders[@]}"; do
        path+="${path:+;}Z:${folder//\//\\}"
    done
    export WINEPATH=$path
    log "starting Wine"
    wineserver -k 2>/dev/null || true
    mkdir -p "$WINEPREFIX"
    # Kept running for a minute after its last program, so the tests do not start it each time.
    wineserver -p 60
    "$wine" wineboot -i >/dev/null 2>&1
}

stop_test_wine() {
    wineserver -k 2>/dev/null || true
}

run_qttests() {
    run_check "running the QtTest programs under Wine" \
        ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs"
}
