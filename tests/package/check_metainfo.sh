#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_metainfo.sh METAINFO
# Validates the AppStream metainfo file pedantically, without the network (so the homepage's
# reachability is not checked): any issue fails, of every level, errors to pedantic notes.
# The one exception is AppStream before 1.0, whose validator does not know the <developer>
# element yet (1.0 brought it, and deprecates <developer_name> for it).
set -eu
metainfo=$1
appstreamcli --version
result=0
output=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) || result=$?
printf '%s\n' "$output"
major=$(appstreamcli --version | grep -oE '[0-9]+\.[0-9]+' | head -n 1 | cut -d. -f1)
issues=$(printf '%s\n' "$output" | grep -E '^[EWIP]: ' || true)
if [ "$major" -lt 1 ]; then
    issues=$(printf '%s\n' "$issues" | grep -vE '^I: [^ ]+: unknown-tag developer$' || true)
fi
status=0
[ $result -eq 0 ] || { echo "FAIL: appstreamcli exited with $result" >&2; status=1; }
[ -z "$issues" ] || { printf 'FAIL: %s\n' "$issues" >&2; status=1; }
exit $status
