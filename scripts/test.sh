#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the dependencies, builds with AddressSanitizer and UBSan, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${SLIDEMINT_TEST_BUILD:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSLIDEMINT_SANITIZE=ON -DSLIDEMINT_WARNINGS_AS_ERRORS=ON -DSLIDEMINT_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
# The checks on the large real-world decks beside the checkout (label
# real-world) are left out: ctest --test-dir build-test -L real-world runs them.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE real-world
