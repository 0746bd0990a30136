"""Turns the screenshots and findings that the test shards left in a folder into index.html and report.txt."""
import html
from collections import defaultdict
from pathlib import Path

LAYOUT_OPENED = "layout opened"
SHOT_TAKEN = "screenshot taken"
OVERDRAW = "overdraw"
# A screen that paints its pixels more often than this many times over is listed apart.
MOST_OVERDRAW = 3
STYLE = ("body{background:#262b40;color:#fbf7ec;font:14px sans-serif}"
         "figure{display:inline-block;margin:8px;vertical-align:top}img{height:568px}")


def read_findings(folder):
    findings = defaultdict(set)
    for path in folder.glob("findings-*.tsv"):
        for line in path.read_text(errors="replace").splitlines():
            kind, _, subject = line.partition("\t")
            findings[kind].add(subject)
        path.unlink()
    return findings


def unopened_layouts(opened):
    layouts = (path.relative_to("res").with_suffix("") for path in Path("res").rglob("*.xml"))
    return {str(path) for path in layouts if path.parts[0] in ("ui", "battle") and "styles" not in path.parts} - opened


def shots_of_several_tests(taken):
    """Each "NAME by TEST" line; a name that two tests take shows only the picture of the one that ended last."""
    takers = defaultdict(set)
    for line in taken:
        name, _, test = line.partition(" by ")
        takers[name].add(test)
    return {f"{name}: {', '.join(sorted(tests))}" for name, tests in takers.items() if len(tests) > 1}


def overdraws(measured):
    """Each screenshot's "NAME OVERDRAW", the largest first; a name that several tests take keeps its largest."""
    largest = {}
    for line in measured:
        name, _, figure = line.rpartition(" ")
        largest[name] = max(largest.get(name, 0.0), float(figure))
    return sorted(largest.items(), key=lambda item: (-item[1], item[0]))


def overdraw_sections(measured):
    ranked = overdraws(measured)
    if not ranked:
        return []
    over = [f"  {name}  {figure:.2f}\n" for name, figure in ranked if figure > MOST_OVERDRAW]
    every = [f"  {name}  {figure:.2f}\n" for name, figure in ranked]
    return [f"screens drawn over more than {MOST_OVERDRAW} times ({len(over)})\n" + "".join(over),
            f"overdraw of each screen: pixels drawn / pixels of the screen ({len(every)})\n" + "".join(every)]


def write(folder, complete):
    findings = read_findings(folder)
    opened = findings.pop(LAYOUT_OPENED, set())
    measured = overdraw_sections(findings.pop(OVERDRAW, set()))
    shared = shots_of_several_tests(findings.pop(SHOT_TAKEN, set()))
    if shared:
        findings["screenshots that several tests take"] = shared
    if complete:
        findings["layouts that nothing opened"] = unopened_layouts(opened)
    sections = [f"{kind} ({len(subjects)})\n" + "".join(f"  {subject}\n" for subject in sorted(subjects))
                for kind, subjects in sorted(findings.items())]
    (folder / "report.txt").write_text("\n".join(sections + measured))

    names = [html.escape(path.name) for path in sorted(folder.glob("*.png"))]
    figures = "".join(f'<figure><a href="{name}"><img src="{name}" loading="lazy"></a>'
                      f"<figcaption>{name[:-4]}</figcaption></figure>\n" for name in names)
    (folder / "index.html").write_text(
        f'<!doctype html><meta charset="utf-8"><title>云路</title><style>{STYLE}</style>\n{figures}')
    print(f"{len(names)} screenshots: {folder}/index.html, {folder}/report.txt")
