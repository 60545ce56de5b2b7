#!/usr/bin/env bash
# Many seeds of the fault soak: random trees, batches killed, starved of disk
# or run two at once, each undone; the trees must come back exactly.
# Usage: bench/fault_soak.sh [SEEDS] [FIRST]   (a test build in build-test/)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-200}
first=${2:-1000}
tests=$(find build-test -name quillbeck_tests -type f -perm -u+x | head -n1)
[ -n "$tests" ] || { echo "build the tests first (./test.sh)" >&2; exit 2; }
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 QUILLBECK_SOAK_SEEDS=$seeds QUILLBECK_SOAK_FIRST=$first \
    "$tests" --gtest_filter='FaultSoak.*'
