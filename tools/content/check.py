#!/usr/bin/env python3
"""Runs every content script on a copy of res/ and fails when one of them would change what is shipped.

Each script starts from a fresh copy, so one script's drift neither hides nor causes another's, and the scripts'
output never reaches the tree: they write under CONTENT_ROOT (tables.py). A script that writes into the tree all
the same is reported too.

    tools/content/check.py [--root TREE] [SCRIPT ...]
"""
import argparse
import difflib
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
# Modules the scripts import, which write nothing of their own.
LIBRARIES = {"tables.py", "attendant_roster.py"}


def scripts(folder):
    return sorted(path for path in folder.glob("*.py")
                  if path.name not in LIBRARIES and path.name != Path(__file__).name
                  and not path.name.endswith("_test.py"))


def snapshot(res):
    return {path: (stat.st_size, stat.st_mtime_ns) for path in res.rglob("*") if path.is_file()
            for stat in [path.stat()]}


def differences(shipped, written):
    """Each file under the two folders that differs, as (relative path, what differs)."""
    found = []
    compare = filecmp.dircmp(shipped, written)
    stack = [(Path(), compare)]
    while stack:
        relative, node = stack.pop()
        found += [(relative / name, "no longer written") for name in node.left_only]
        found += [(relative / name, "new") for name in node.right_only]
        for name in node.common_files:
            a, b = shipped / relative / name, written / relative / name
            if not filecmp.cmp(a, b, shallow=False):
                found.append((relative / name, changed_lines(a, b)))
        stack += [(relative / name, child) for name, child in node.subdirs.items()]
    return sorted(found)


def rows(lines):
    """A table's rows by id, when every line is a row or a comment."""
    found = {}
    for line in lines:
        if line.startswith("{"):
            row = json.loads(line)
            found[next(iter(row.values()), None)] = row
        elif line.startswith("["):
            row = json.loads(line)
            found[row[0] if row else None] = dict(enumerate(row))
        elif line.strip() and not line.startswith("//"):
            raise ValueError(line)
    return found


def fields(old, new, longest=40):
    """The fields in which two rows differ, with short values shown."""
    def shown(value):
        text = json.dumps(value, ensure_ascii=False)
        return text if len(text) <= longest else "..."
    return ", ".join(f"{field} {shown(old.get(field))} -> {shown(new.get(field))}"
                     for field in sorted({*old, *new}, key=str) if old.get(field) != new.get(field))


def changed_lines(shipped, written, shown=6):
    try:
        old = shipped.read_text(encoding="utf-8").splitlines()
        new = written.read_text(encoding="utf-8").splitlines()
    except UnicodeDecodeError:
        return "the bytes differ"
    try:
        before, after = rows(old), rows(new)
    except ValueError:
        removed = sum(1 for line in difflib.unified_diff(old, new, lineterm="", n=0)
                      if line.startswith("-") and not line.startswith("---"))
        return f"{removed} lines differ"
    notes = [f"id {key}: {fields(row, after[key])}" for key, row in before.items() if after.get(key, row) != row]
    notes += [f"id {key} dropped" for key in before if key not in after]
    notes += [f"id {key} added" for key in after if key not in before]
    if not notes:
        return "the same rows in another order, or other comments"
    more = f"\n      and {len(notes) - shown} more" if len(notes) > shown else ""
    return f"rows that differ: {len(notes)}\n      " + "\n      ".join(notes[:shown]) + more


def check(tree, names):
    res = tree / "res"
    folder = tree / "tools" / "content"
    chosen = [folder / name for name in names] if names else scripts(folder)
    faults = 0
    with tempfile.TemporaryDirectory(prefix="content-") as scratch:
        shipped = Path(scratch) / "shipped"
        shutil.copytree(res, shipped, symlinks=True)
        for script in chosen:
            copy = Path(scratch) / script.stem
            shutil.copytree(shipped, copy / "res", symlinks=True)
            before = snapshot(res)
            run = subprocess.run([sys.executable, str(script)], cwd=copy, capture_output=True, text=True,
                                 env=os.environ | {"CONTENT_ROOT": str(copy)})
            name = script.relative_to(tree)
            if snapshot(res) != before:
                faults += 1
                print(f"{name} wrote into the tree's res/ in place of CONTENT_ROOT; put back", file=sys.stderr)
                shutil.rmtree(res)
                shutil.copytree(shipped, res, symlinks=True)
            if run.returncode:
                faults += 1
                print(f"{name} failed:\n{run.stdout}{run.stderr}", file=sys.stderr)
                continue
            for path, what in differences(shipped, copy / "res"):
                faults += 1
                print(f"{name} rewrites res/{path}: {what}", file=sys.stderr)
            shutil.rmtree(copy)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=HERE.parents[1], help="the tree to check")
    parser.add_argument("scripts", nargs="*", help="script names; all by default")
    arguments = parser.parse_args()
    faults = check(arguments.root.resolve(), arguments.scripts)
    if faults:
        print("Mend the script or the table so that running the script changes nothing (docs/content.md).",
              file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
