#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang, or runs one of them over its committed seeds.
#
#   fuzz.sh build BUILD_DIR [CMAKE_ARGS...]
#   fuzz.sh run BUILD_DIR TARGET SECONDS [LIBFUZZER_OPTIONS...]
#
# A run starts from the seeds in corpus/TARGET and keeps what it finds in BUILD_DIR/runs/TARGET/found;
# a crash, a sanitiser report or a failed check stops it with a non-zero exit and leaves the
# input in BUILD_DIR/runs/TARGET/crash-*.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command="$1"
dir="$2"
shift 2

case "$command" in
build)
    generator=()
    command -v ninja >/dev/null && generator=(-G Ninja)
    "${CMAKE:-cmake}" -S "$here/fuzzers" -B "$dir" "${generator[@]}" \
        -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" "$@"
    "${CMAKE:-cmake}" --build "$dir"
    ;;
run)
    target="$1"
    seconds="$2"
    shift 2
    work="$dir/runs/$target"
    mkdir -p "$work/found"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$work/")
    [ -f "$here/fuzzers/$target.dict" ] && options+=(-dict="$here/fuzzers/$target.dict")
    # New inputs go to the first folder; the committed seeds stay as they are.
    exec "$dir/$target" "${options[@]}" "$@" "$work/found" "$here/corpus/$target"
    ;;
*)
    echo "usage: fuzz.sh build BUILD_DIR [CMAKE_ARGS...] | run BUILD_DIR TARGET SECONDS [OPTIONS...]" >&2
    exit 2
    ;;
esac
