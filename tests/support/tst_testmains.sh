#!/usr/bin/env bash
# Every test program (tests/**/tst_*.cpp, the folder given as $1) starts
# through the isolated test main of tests/support (VORNDAL_TEST_MAIN_CORE or
# VORNDAL_TEST_MAIN_WIDGETS), never through one of Qt Test's own mains: those
# build the application before the isolated home, settings store and data
# folder exist, so the program reads and writes the real ones.
set -u
tests=$1

passed=0
failed=0
while IFS= read -r -d '' source; do
    name=${source#"$tests"/}
    if grep -Eq '^[[:space:]]*QTEST_(MAIN|GUILESS_MAIN|APPLESS_MAIN)[[:space:]]*\(' "$source"; then
        echo "FAIL!  : $name starts through Qt Test's own main"
        failed=$((failed + 1))
    elif ! grep -Eq '^[[:space:]]*VORNDAL_TEST_MAIN_(CORE|WIDGETS)[[:space:]]*\(' "$source"; then
        echo "FAIL!  : $name has no isolated test main"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done < <(find "$tests" -name 'tst_*.cpp' -print0 | sort -z)

echo "$passed passed, $failed failed"
[ "$passed" -gt 0 ] && [ "$failed" -eq 0 ]
