#!/bin/sh
# run_test_part.sh <program> <part> <parts>: runs one part of a QtTest program's rows. The rows, in
# the program's order (a function without data is one row), are dealt out in turn: the part takes
# those whose place, counted from 1, leaves <part> when divided by <parts> (the last part takes
# remainder 0). Each part is a program run of its own, with initTestCase and cleanupTestCase, so that
# the rows of one long program run side by side and each part stays well within its limit.
set -eu
program=$1
part=$2
parts=$3
# -datatags prints "<class> <function>" or "<class> <function> <tag>" (tags may hold blanks; a
# program split in parts has no global data, initTestCase_data).
rows=$("$program" -datatags | awk -v part="$part" -v parts="$parts" '
    NF >= 2 && $2 ~ /^[A-Za-z_][A-Za-z0-9_]*$/ {
        row = $2
        if (NF > 2) {
            tag = $0
            sub(/^[^ ]+ [^ ]+ /, "", tag)
            row = row ":" tag
        }
        if (++n % parts == part % parts)
            print row
    }')
if [ -z "$rows" ]; then
    echo "run_test_part.sh: no rows of $program in part $part of $parts" >&2
    exit 1
fi
set --
while IFS= read -r row; do
    set -- "$@" "$row"
done <<ROWS
$rows
ROWS
exec "$program" "$@"
