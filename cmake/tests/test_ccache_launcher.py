#!/usr/bin/env python3
"""Checks the build's compiler launcher (ccache with the project's settings) against a header that
changes while a source that includes it compiles, as when a checkout or merge lands during a build:
the cache must not keep the object made from the old header under the new header's contents, or every
later build with that cache (a fresh tree on a CI machine too) gets the old class layout back.

Usage: test_ccache_launcher.py <launcher words>... -- <compiler>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

_split = sys.argv.index("--")
LAUNCHER, COMPILER = sys.argv[1:_split], sys.argv[_split + 1]

OLD_HEADER = "#pragma once\nstruct Thing { int a; };\n"
NEW_HEADER = "#pragma once\nstruct Thing { int a; int b; int c; };\n"
SOURCE = '#include "Thing.h"\nextern const int thingSize;\nconst int thingSize = sizeof(Thing);\n'

# Stands in for the compiler: compiles, then (when asked) rewrites the header before it returns, so
# the change lands after the compiler read the header and before ccache looks at it again.
WRAPPER = """#!/bin/sh
"{compiler}" "$@" || exit $?
case " $* " in *" -c "*)
    if [ -n "${{REWRITE_HEADER:-}}" ]; then printf '%s' "$REWRITE_HEADER" > Thing.h; fi ;;
esac
"""


class HeaderChangedDuringCompile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ccache-launcher-")
        self.addCleanup(shutil.rmtree, self.folder)
        bin_folder = os.path.join(self.folder, "bin")
        os.mkdir(bin_folder)
        # ccache tells the compiler's kind by its name: the wrapper keeps the real one's.
        self.wrapper = os.path.join(bin_folder, os.path.basename(COMPILER))
        with open(self.wrapper, "w") as out:
            out.write(WRAPPER.format(compiler=COMPILER))
        os.chmod(self.wrapper, 0o755)
        self.env = {key: value for key, value in os.environ.items() if not key.startswith("CCACHE_")}
        self.env["CCACHE_DIR"] = os.path.join(self.folder, "cache")
        self.env["CCACHE_CONFIGPATH"] = os.path.join(self.folder, "ccache.conf")
        # ccache's scratch files otherwise go to $XDG_RUNTIME_DIR/ccache-tmp, shared with real builds
        # (ccache makes that folder whenever the variable is set, whatever its settings say).
        self.env.pop("XDG_RUNTIME_DIR", None)
        self.env["CCACHE_TEMPDIR"] = os.path.join(self.folder, "tmp")
        open(self.env["CCACHE_CONFIGPATH"], "w").close()
        self.write("Thing.h", OLD_HEADER)
        self.write("use.cpp", SOURCE)

    def write(self, name, text):
        with open(os.path.join(self.folder, name), "w") as out:
            out.write(text)

    def compile(self, command, object_name, **env):
        done = subprocess.run(command + ["-O1", "-MD", "-MF", object_name + ".d", "-c", "use.cpp",
                                         "-o", object_name],
                              cwd=self.folder, env=dict(self.env, **env), capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout.decode() + done.stderr.decode())
        with open(os.path.join(self.folder, object_name), "rb") as made:
            return made.read()

    def test_object_follows_the_header_as_it_is_now(self):
        cached = LAUNCHER + [self.wrapper]
        during = self.compile(cached, "during.o", REWRITE_HEADER=NEW_HEADER)
        with open(os.path.join(self.folder, "Thing.h")) as header:
            self.assertEqual(header.read(), NEW_HEADER)
        # The build after the change: the object must be what the compiler makes of the new header.
        after = self.compile(cached, "after.o")
        reference = self.compile([COMPILER], "reference.o")
        self.assertTrue(during != reference, "the fixture's two layouts compile alike")
        self.assertTrue(after == reference, "the cache gave back the object compiled from the header as "
                                            "it was before the change (its old layout)")
        # A launcher that caches nothing would pass the above: the unchanged build again comes from
        # the cache, and is still the new layout.
        again = self.compile(cached, "again.o")
        self.assertTrue(again == reference, "the cached object differs from the compiler's")
        self.assertGreater(self.cache_hits(), 0,
                           "the launcher did not take the unchanged build from the cache")

    def cache_hits(self):
        done = subprocess.run(LAUNCHER + ["--print-stats"], env=self.env, capture_output=True, text=True,
                              timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        counts = dict(line.split("\t", 1) for line in done.stdout.splitlines() if "\t" in line)
        return int(counts.get("direct_cache_hit", 0)) + int(counts.get("preprocessed_cache_hit", 0))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
