#!/usr/bin/env bash
# Fails when the test program holds a suite that ctest does not run: the
# suites are registered from the sources by pattern, and a test written in
# another shape would otherwise never run.
# Usage: tools/check-test-suites.sh TEST_PROGRAM "SUITE SUITE ..."
set -euo pipefail
program=$1
read -r -a registered <<<"$2"
missing=0
while read -r line; do
    # "Suite.", "Prefix/Suite." or "Suite/0.": the suite is one of the parts.
    found=0
    IFS=/ read -r -a parts <<<"${line%.}"
    for part in "${parts[@]}"; do
        for s in "${registered[@]}"; do
            [ "$s" = "$part" ] && found=1
        done
    done
    if [ $found -eq 0 ]; then
        echo "suite not registered with ctest: $line" >&2
        missing=1
    fi
done < <("$program" --gtest_list_tests | grep -v '^ ')
[ $missing -eq 0 ] && echo "every suite is registered (${#registered[@]})"
exit $missing
