#!/usr/bin/env python3
"""Checks run_test_part.sh on tst_partrows: over the parts every row runs exactly once, a failing or
crashing row fails its part with QtTest's message kept, and a part left without rows fails."""
import collections
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT, PROGRAM = sys.argv[1], sys.argv[2]

TAGS = ["with blanks", 'a "quoted" word', "it's", "colon: a:b", "non-ASCII \u00fc \u6821", " leading blank",
        "trailing blank ", "*?[glob]", "back\\slash", "$HOME", "-dash", "last"]
ROWS = collections.Counter(["withoutData|", "single|only", "alsoWithoutData|"] + ["awkward|" + t for t in TAGS]
                           + ["sameTag|twice", "sameTag|other", "sameTag|twice"]
                           + ["emptyTag|before", "emptyTag|", "emptyTag|after"])
# What is dealt out: each function without data, each row of awkward and single, and sameTag and
# emptyTag whole.
UNITS = 2 + len(TAGS) + 1 + 2


def run_parts(parts, **env):
    """Runs every part; returns the rows run (a Counter) and each part's (exit code, output)."""
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "rows")
        open(log, "wb").close()
        results = []
        for part in range(1, parts + 1):
            done = subprocess.run(["sh", SCRIPT, PROGRAM, str(part), str(parts)], capture_output=True,
                                  env=dict(os.environ, PART_LOG=log, **env), timeout=120)
            results.append((done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")))
        with open(log, encoding="utf-8") as rows:
            return collections.Counter(rows.read().splitlines()), results


class RunTestPart(unittest.TestCase):
    def test_every_row_runs_once(self):
        for parts in (1, 2, 3, 5, UNITS):
            with self.subTest(parts=parts):
                ran, results = run_parts(parts)
                self.assertEqual(ran, ROWS)
                self.assertEqual([code for code, _ in results], [0] * parts, results)

    def test_failing_or_crashing_row_fails_its_part_only(self):
        for variable, row, message in (("PART_FAIL", "awkward|colon: a:b", "this row fails on purpose"),
                                       ("PART_CRASH", "awkward|it's", "")):
            with self.subTest(variable=variable):
                ran, results = run_parts(3, **{variable: row})
                failed = [output for code, output in results if code != 0]
                self.assertEqual(len(failed), 1, results)
                self.assertIn(message, failed[0])
                if variable == "PART_FAIL":
                    self.assertEqual(ran, ROWS)

    def test_part_without_rows_fails(self):
        _, results = run_parts(UNITS + 1)
        code, output = results[-1]
        self.assertNotEqual(code, 0)
        self.assertIn("no rows", output)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
