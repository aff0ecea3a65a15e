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
# -datatags prints "<class> <function>" for a function without data and "<class> <function> <tag>"
# for each row (tags may hold blanks or be empty; a program split in parts has no global data,
# initTestCase_data). QtTest's "function:tag" runs the first row of that tag alone, and "function:"
# with an empty tag runs the whole function: so a function with an empty tag or a tag named twice
# is dealt out whole, as one row.
listing=$("$program" -datatags)
rows=$(printf '%s\n' "$listing" | awk -v part="$part" -v parts="$parts" '
    match($0, /^[^ ]+ [A-Za-z_][A-Za-z0-9_]*/) {
        function_name = substr($0, index($0, " ") + 1, RLENGTH - index($0, " "))
        if (RLENGTH == length($0)) {
            row = function_name
        } else {
            tag = substr($0, RLENGTH + 2)
            row = function_name ":" tag
            if (tag == "" || row in seen)
                whole[function_name] = 1
        }
        seen[row] = 1
        order[++count] = row
        owner[count] = function_name
    }
    END {
        for (i = 1; i <= count; ++i) {
            row = order[i]
            if (owner[i] in whole) {
                if (owner[i] in dealt)
                    continue
                dealt[owner[i]] = 1
                row = owner[i]
            }
            if (++n % parts == part % parts)
                print row
        }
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
