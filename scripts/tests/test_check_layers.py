#!/usr/bin/env python3
"""The layer check on small trees: what it must refuse, naming file and line, and what it lets pass."""

import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import check_layers  # noqa: E402


def run_on(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        report = io.StringIO()
        kept = check_layers.check(root, out=report)
        return kept, report.getvalue()


class CheckLayers(unittest.TestCase):
    def test_refused(self):
        cases = {
            "include into a higher layer": (
                {"common/Port.h": "#pragma once\n#include <QString>\n#include \"shell/Window.h\"\n",
                 "app/shell/Window.h": "#pragma once\n"},
                ["common/Port.h:3: includes \"shell/Window.h\" of layer shell (app/shell/Window.h) "
                 "from the lower layer common"]),
            "the bus library's kit reaching the bus library": (
                {"ferrolink/goodform/goodform/form.h": "#include \"records/Record.h\"\n",
                 "ferrolink/records/Record.h": "#include \"goodform/form.h\"\n"},
                ["ferrolink/goodform/goodform/form.h:1:", "of layer ferrolink",
                 "circle between folders ferrolink, ferrolink/goodform"]),
            # The compiler finds it from the library's include folder: ferrolink/../app/shell.
            "include up through another include folder": (
                {"ferrolink/client/Link.cpp": "#include \"../app/shell/Window.h\"\n",
                 "app/shell/Window.h": "#pragma once\n"},
                ["ferrolink/client/Link.cpp:1: includes \"../app/shell/Window.h\" of layer shell"]),
            # Which of the two the compiler takes depends on the include folders: the higher counts.
            "a name that two layers hold": (
                {"ferrolink/client/Link.cpp": "#include \"Window.h\"\n",
                 "ferrolink/records/Window.h": "#pragma once\n",
                 "app/shell/Window.h": "#pragma once\n"},
                ["ferrolink/client/Link.cpp:1: includes \"Window.h\" of layer shell (app/shell/Window.h)"]),
            "circle between two page folders": (
                {"app/screen/Screen.cpp": "#include \"Screen.h\"\n#include \"hdmi/Hdmi.h\"\n",
                 "app/screen/Screen.h": "#pragma once\n",
                 "app/hdmi/Hdmi.h": "#pragma once\n",
                 "app/hdmi/Hdmi.cpp": "#include \"Hdmi.h\"\n\n#include \"screen/Screen.h\"\n"},
                ["circle between folders app/hdmi, app/screen: app/hdmi -> app/screen (app/hdmi/Hdmi.cpp:3); "
                 "app/screen -> app/hdmi (app/screen/Screen.cpp:2)"]),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                kept, report = run_on(files)
                self.assertFalse(kept, report)
                for text in expected:
                    self.assertIn(text, report)

    def test_exception_outliving_its_include(self):
        # It would let the next such include pass unseen.
        allowed = {("app/ProjectClient/Driver.cpp", "app/shell/Page.h"): "replies go to pages",
                   ("app/ProjectClient/Driver.cpp", "app/shell/Pages.h"): "pages found by name"}
        saved = check_layers.ALLOWED_UPWARD
        check_layers.ALLOWED_UPWARD = allowed
        try:
            kept, report = run_on({"app/ProjectClient/Driver.cpp": "#include \"shell/Page.h\"\n",
                                   "app/shell/Page.h": "#pragma once\n",
                                   "app/shell/Pages.h": "#pragma once\n"})
        finally:
            check_layers.ALLOWED_UPWARD = saved
        self.assertFalse(kept, report)
        self.assertEqual(report.strip(),
                         "app/ProjectClient/Driver.cpp: no longer includes app/shell/Pages.h: remove its exception")

    def test_kept(self):
        kept, report = run_on({
            # Downward and sideways within a layer, a system header, a generated header.
            "app/main/Parts.cpp": "#include \"shell/Window.h\"\n#include \"screen/Screen.h\"\n",
            "app/shell/Window.h": "#include \"ProjectClient/Client.h\"\n#include \"ui_Window.h\"\n",
            "app/ProjectClient/Client.h": "#include <goodform/form.h>\n#include <vector>\n",
            "app/screen/Screen.h": "#include \"hdmi/Hdmi.h\"\n",
            "app/hdmi/Hdmi.h": "#pragma once\n",
            "ferrolink/goodform/goodform/form.h": "#pragma once\n",
            # Tests, benchmarks and fuzz targets include anything.
            "common/tests/tst_port.cpp": "#include \"main/Parts.h\"\n",
            "bench/bench_window.cpp": "#include \"shell/Window.h\"\n",
            "ferrolink/fuzz/fuzz_form.cpp": "#include \"main/Parts.h\"\n",
            "app/main/Parts.h": "#pragma once\n",
        })
        self.assertTrue(kept, report)


if __name__ == "__main__":
    unittest.main()
