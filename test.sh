#!/usr/bin/env bash
# Refuses QtTest checks in the tests, sets up what is missing, builds with
# warnings as errors and the address and undefined-behaviour sanitizers into
# build-test/, runs every test, and names the tests that skipped and why.
set -euo pipefail
cd "$(dirname "$0")"
tools/check-test-macros.sh
. tools/deps.sh
quillbeck_install_test_deps
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUILLBECK_WERROR=ON -DQUILLBECK_SANITIZE=ON -DQUILLBECK_TESTS=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
cd build-test
status=0
ctest --output-on-failure -j2 --timeout 600 || status=$?
../tools/skipped-tests.sh .
exit $status
