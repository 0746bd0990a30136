"""check.py on a small tree: a script that writes what ships passes, and drift or a write into the tree fails with
the script and the table named, leaving the tree as it was."""
import contextlib
import io
import shutil
import tempfile
import textwrap
import unittest
from pathlib import Path

import check

HERE = Path(__file__).resolve().parent
SHIPPED = '// Written by tools/content/{name}.\n{{"id": 1, "hp": 10}}\n{{"id": 2, "hp": 20}}\n'
SCRIPT = """
from tables import write
write("{name}", "{table}", [{{"id": 1, "hp": 10}}, {{"id": 2, "hp": {hp}}}])
"""
IN_PLACE = """
from pathlib import Path
(Path(__file__).resolve().parents[2] / "res" / "config" / "Stray.jsonl").write_text("{}\\n")
"""


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp(prefix="content-tree-"))
        self.addCleanup(shutil.rmtree, self.tree)
        (self.tree / "tools" / "content").mkdir(parents=True)
        (self.tree / "res" / "config").mkdir(parents=True)
        shutil.copy(HERE / "tables.py", self.tree / "tools" / "content")

    def script(self, name, text, table=None):
        (self.tree / "tools" / "content" / name).write_text(textwrap.dedent(text))
        if table:
            (self.tree / "res" / "config" / f"{table}.jsonl").write_text(SHIPPED.format(name=name))

    def table_script(self, name, table, hp):
        self.script(name, SCRIPT.format(name=name, table=table, hp=hp), table)

    def run_check(self):
        before = {path: path.read_bytes() for path in (self.tree / "res").rglob("*") if path.is_file()}
        report = io.StringIO()
        with contextlib.redirect_stderr(report):
            faults = check.check(self.tree, [])
        after = {path: path.read_bytes() for path in (self.tree / "res").rglob("*") if path.is_file()}
        self.assertEqual(after, before, "the tree is left as it was")
        return faults, report.getvalue()

    def test_a_script_that_writes_what_ships_passes(self):
        self.table_script("same.py", "Same", 20)
        self.assertEqual(self.run_check(), (0, ""))

    def test_drift_names_the_script_the_table_and_the_field(self):
        self.table_script("same.py", "Same", 20)
        self.table_script("drifted.py", "Drifted", 25)
        faults, report = self.run_check()
        self.assertEqual(faults, 1)
        self.assertIn("tools/content/drifted.py rewrites res/config/Drifted.jsonl: rows that differ: 1", report)
        self.assertIn("id 2: hp 20 -> 25", report)

    def test_a_script_that_writes_into_the_tree_is_reported_and_undone(self):
        self.script("stray.py", IN_PLACE)
        faults, report = self.run_check()
        self.assertEqual(faults, 1)
        self.assertIn("tools/content/stray.py wrote into the tree's res/", report)

    def test_a_failing_script_is_reported(self):
        self.script("broken.py", "raise SystemExit('no table')\n")
        faults, report = self.run_check()
        self.assertEqual(faults, 1)
        self.assertIn("tools/content/broken.py failed", report)
        self.assertIn("no table", report)


if __name__ == "__main__":
    unittest.main()
