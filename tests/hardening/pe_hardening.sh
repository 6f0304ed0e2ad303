#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows forms of the hardening: a PE program or DLL is relocatable with 64-bit address
# randomisation and marked for data execution prevention, and it uses the stack protector
# (mingw-w64's lives in libssp-0.dll, which the program then imports).
#
#   pe_hardening.sh OBJDUMP FILE...
set -euo pipefail
objdump=$1
shift
status=0
for file in "$@"; do
    headers=$("$objdump" -p "$file")
    for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
        if grep -q -w "$flag" <<<"$headers"; then
            echo "$(basename "$file"): $flag"
        else
            echo "$(basename "$file"): $flag missing"
            status=1
        fi
    done
    if grep -q 'DLL Name: libssp-0.dll' <<<"$headers"; then
        echo "$(basename "$file"): stack protector (imports libssp-0.dll)"
    else
        echo "$(basename "$file"): no stack protector (does not import libssp-0.dll)"
        status=1
    fi
done
exit $status
