#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Debian's hardening-check on a built program and fails unless every check passes, and
# checks that its stack is not executable (which hardening-check does not look at).
#
#   hardening.sh PROGRAM COMPILER
#
# Control flow protection (IBT and shadow stack) is marked in a program only when every object
# linked into it is marked, the C library's start files too; Debian 12's are not, so where they
# lack the marking that one check is left out and the reason printed. "Stack clash protection"
# and "Fortify Source functions" may answer "unknown" (no large stack frames, no protectable
# libc calls); hardening-check itself counts that as passed. Branch protection (BTI and PAC,
# which newer hardening-check looks for on every program) exists on AArch64 alone: elsewhere
# it is left out, and the reason printed.
set -euo pipefail
program="$1"
compiler="$2"

options=()
start_files="$("$compiler" -print-file-name=Scrt1.o)"
if ! readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then
    echo "control flow protection not checked: $start_files carries no IBT/SHSTK marking"
    options+=(--nocfprotection)
fi
if [ "$(uname -m)" != aarch64 ] && grep -q nobranchprotection "$(command -v hardening-check)"; then
    echo "branch protection not checked: it is AArch64's (BTI, PAC), and this is $(uname -m)"
    options+=(--nobranchprotection)
fi
status=0
hardening-check "${options[@]}" "$program" || status=1

stack="$(readelf -lW "$program" | grep GNU_STACK || true)"
if [ -z "$stack" ] || [[ "$(echo "$stack" | awk '{print $7}')" == *E* ]]; then
    echo " Non-executable stack: no, the stack is executable or unmarked"
    status=1
else
    echo " Non-executable stack: yes"
fi
exit $status
