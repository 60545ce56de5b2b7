#!/usr/bin/env bash
# Lists the tests that skipped in the last ctest run, with their reasons, from
# the lines "skipped: Suite.Case: reason" the test program writes.
# Usage: tools/skipped-tests.sh BUILD_DIR
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
lines=$(grep -a '^skipped: ' "$log" | sed 's/^skipped: /  /' | sort -u)
if [ -n "$lines" ]; then
    echo "Skipped tests:"
    echo "$lines"
fi
