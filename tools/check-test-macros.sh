#!/usr/bin/env bash
# The tests run under GoogleTest, which never hears of a failing QtTest check:
# QVERIFY, QCOMPARE, QTRY_* and QFAIL only return from the test, which then
# passes. Checks are GoogleTest's; waiting is QTest::qWaitFor inside one.
set -euo pipefail
tests=${1:-$(dirname "$0")/../tests}
bad=$(grep -rnE '\b(QTRY_[A-Z_]+|QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z_]*|QFAIL)\s*\(' "$tests" \
      --include='*.h' --include='*.cpp' || true)
if [ -n "$bad" ]; then
    echo "QtTest checks in GoogleTest sources (they cannot fail the test):"; echo "$bad"; exit 1
fi
echo "no QtTest checks in the tests"
