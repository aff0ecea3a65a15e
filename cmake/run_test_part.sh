#!/bin/sh
# run_test_part.sh <program> <part> <parts>: runs the test functions of one QtTest program whose
# place in its list, counted from 1, leaves <part> when divided by <parts> (the last part takes
# remainder 0). Each part is a program run of its own, with initTestCase and cleanupTestCase, so
# that one long program's functions can run side by side and each part stays within its limit.
set -eu
program=$1
part=$2
parts=$3
functions=$("$program" -functions | sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\)()$/\1/p' |
    awk -v part="$part" -v parts="$parts" 'NR % parts == part % parts')
if [ -z "$functions" ]; then
    echo "run_test_part.sh: no test functions of $program in part $part of $parts" >&2
    exit 1
fi
# One argument per function name (the names hold no blanks).
# shellcheck disable=SC2086
exec "$program" $functions
