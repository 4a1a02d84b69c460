#!/usr/bin/env python3
"""The include check on a small tree: allowed edges pass, wrong ones fail by file and line."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-includes.py"

TABLE = """# Layers

| Module | May include |
|---|---|
| `platform/low` | |
| `platform/mid` | `platform/low` |
| `platform/side` | `platform/low` |
| `game` | `platform/mid` |
"""


class CheckIncludesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        self.write("docs/architecture.md", TABLE)
        self.write("platform/low/Low.h", "#pragma once\n")
        self.write("platform/low/internal/Plumbing.h", "#pragma once\n")
        self.write("platform/side/Side.h", '#pragma once\n#include "platform/low/Low.h"\n')

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def run_check(self):
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(self.root)], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_includes_down_the_table_pass(self):
        cases = {
            "direct edge": ("platform/mid/Mid.cpp", '#include "platform/low/Low.h"\n'),
            "reached through another module": ("game/Game.cpp", '#include "platform/low/Low.h"\n'),
            "own module and system headers": ("platform/mid/Own.cpp", '#include "platform/mid/Own.h"\n#include <vector>\n'),
            "internal header inside the platform": ("platform/mid/Uses.cpp", '#include "platform/low/internal/Plumbing.h"\n'),
            "a folder that is no module": ("game/Tested.cpp", '#include "testing/Fixture.h"\n'),
        }
        for name, (path, text) in cases.items():
            with self.subTest(name):
                self.write(path, text)
                try:
                    self.assertEqual(self.run_check(), (0, ""))
                finally:
                    (self.root / path).unlink()

    def test_includes_against_the_table_fail_with_file_line_and_edge(self):
        cases = {
            "up": ("platform/low/Low.cpp", "platform/low -> platform/mid is not an allowed edge"),
            "sideways": ("platform/side/Side.cpp", "platform/side -> platform/mid is not an allowed edge"),
            "internal header from the game": ("game/Game.cpp", "game -> platform/low: platform/low/internal/Plumbing.h is internal"),
        }
        includes = {
            "up": '#include "platform/mid/Mid.h"\n',
            "sideways": '#include "platform/mid/Mid.h"\n',
            "internal header from the game": '#include "platform/low/internal/Plumbing.h"\n',
        }
        for name, (path, edge) in cases.items():
            with self.subTest(name):
                self.write(path, "// first line\n" + includes[name])
                try:
                    code, out = self.run_check()
                    self.assertEqual(code, 1)
                    self.assertIn(f"{path}:2: {edge}", out)
                finally:
                    (self.root / path).unlink()

    def test_a_table_that_goes_round_is_refused(self):
        self.write("docs/architecture.md", TABLE.replace("| `platform/low` | |", "| `platform/low` | `game` |"))
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(self.root)], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("the table goes round", done.stderr)

    def test_a_row_naming_an_unknown_module_is_refused(self):
        self.write("docs/architecture.md", TABLE + "| `kit` | `platform/nowhere` |\n")
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", str(self.root)], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("platform/nowhere", done.stderr)


if __name__ == "__main__":
    unittest.main()
