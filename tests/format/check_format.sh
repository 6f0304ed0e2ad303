#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# check_format.sh CLANG_FORMAT SOURCE_DIR
# Checks that every C++ file of the repository (the files git tracks, *.cpp and *.h) is laid
# out as the repository's .clang-format says: clang-format --dry-run -Werror reports each
# place that differs, and the check fails if there is any. Outside a git work tree it checks
# the *.cpp and *.h files of the source tree, build folders left out.
set -eu
clang_format=$1
cd "$2"
command -v "$clang_format" >/dev/null 2>&1 || { echo "FAIL: no clang-format ($clang_format)" >&2; exit 1; }
"$clang_format" --version

list=$(mktemp)
out=$(mktemp)
trap 'rm -f "$list" "$out"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h' >"$list"
else
    echo "not a git work tree: checking the files found in $(pwd)"
    find . -path './build*' -prune -o -path ./.git -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print0 >"$list"
fi
count=$(tr -cd '\0' <"$list" | wc -c)
[ "$count" -gt 0 ] || { echo "FAIL: no C++ files found" >&2; exit 1; }

if xargs -0 "$clang_format" --dry-run -Werror --style=file <"$list" >"$out" 2>&1; then
    echo "all $count C++ files follow .clang-format"
    exit 0
fi
cat "$out"
echo "FAIL: files that differ from their clang-format layout:" >&2
sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' "$out" | sort -u >&2
exit 1
