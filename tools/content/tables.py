"""Writes the content scripts' tables into res/config, one JSON row a line.

Every script reads and writes under ROOT: the checkout, or the folder that CONTENT_ROOT names (check.py runs the
scripts in a copy that way)."""
import json
import os
from pathlib import Path

ROOT = Path(os.environ.get("CONTENT_ROOT") or Path(__file__).resolve().parents[2])
RES = ROOT / "res"
CONFIG = RES / "config"


def line(row):
    return json.dumps(row, ensure_ascii=False)


def write(script, table, rows, columns=None):
    """Writes a table that this script alone makes."""
    header = f"// Written by tools/content/{script}." + (f" Columns: {columns}." if columns else "")
    (CONFIG / f"{table}.jsonl").write_text("\n".join([header, *map(line, rows)]) + "\n", encoding="utf-8")


def merge(table, key, rows):
    """Replaces these rows in a table that others write to as well."""
    path = CONFIG / f"{table}.jsonl"
    fresh = {row[key]: line(row) for row in rows}
    old = path.read_text(encoding="utf-8").splitlines() if path.exists() else []
    kept = [fresh.pop(json.loads(text)[key], text) if text.startswith("{") else text for text in old]
    path.write_text("\n".join(kept + list(fresh.values())) + "\n", encoding="utf-8")
