#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_lintian.sh DEB_DIR
# Runs lintian on the Debian package that check_deb.sh built into DEB_DIR, at lintian's default
# level with its informational tags shown: any error (E:) or warning (W:) fails, whichever
# release's lintian finds it; the informational ones (I:) are printed and pass. The tags that
# the package tells lintian to leave alone, with the reason, are in data/lintian-overrides.
set -eu
set -- "$1"/velmora_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one velmora_*.deb: $*" >&2; exit 1; }
deb=$1
lintian --version

# Exits with 1 on errors; any other failure (a package it cannot read) counts as well.
result=0
output=$(lintian --display-info "$deb" 2>&1) || result=$?
printf '%s\n' "$output"
status=0
if [ $result -ne 0 ]; then
    echo "FAIL: lintian exited with $result" >&2
    status=1
fi
tags=$(printf '%s\n' "$output" | grep -E '^[EW]: ' || true)
if [ -n "$tags" ]; then
    echo "FAIL: lintian's errors and warnings:" >&2
    printf '%s\n' "$tags" >&2
    status=1
fi
[ $status -ne 0 ] || echo "lintian: no error or warning ($(printf '%s\n' "$output" |
    grep -c '^I: ' || true) informational tags)"
exit $status
