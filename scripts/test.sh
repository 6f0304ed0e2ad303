#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in build/ (with the fuzz, hardening and
# memcheck tests), then again in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer.
# Warnings are errors here, as in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
export VELMORA_WERROR=ON
scripts/setup.sh

status=0
ctest --test-dir build --output-on-failure --timeout 600 || status=1

# Unoptimised: the sanitisers' instrumentation makes optimised builds of the large generated
# forms and test tables several times slower to compile.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
    -DVELMORA_WERROR=ON ${CMAKE_ARGS:-}
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure --timeout 900 || status=1
exit $status
