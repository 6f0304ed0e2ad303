#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running Velmora need, builds it into build/ and starts it.
#
# The program alone needs none of the test tools: a build/ configured here leaves the tests
# and benchmarks out (BUILD_TESTING=OFF, so the benchmark library is not used); a build/ that
# scripts/test.sh configured keeps them.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || export BUILD_TESTING=OFF
scripts/setup.sh
exec build/src/velmora
