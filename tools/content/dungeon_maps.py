#!/usr/bin/env python3
"""Writes the main dungeon's chapter maps: a layout per map with a stage and a road line for each section, along a
road that winds across a picture as wide as the chapter needs. The stages' shared parts (an elite's head, the award
panel of the selected elite, an award cell) come from one include."""
import math

from tables import RES

UI = RES / "ui" / "dungeon"

# Layout, the number of sections, the map picture, the road's phase and swing.
MAPS = [
    ("CCDupMap6Ex", 6, 1001, 0.0, 1.0),
    ("CCDupMap9Ex", 9, 1002, 1.1, 0.9),
    ("CCDupMap15Ex", 15, 1003, 2.3, 1.0),
    ("CCDupMap10Ex", 10, 1004, 0.6, 0.8),
    ("CCDupMap10Ex2", 10, 1005, 1.7, 1.0),
]
MARGIN, STEP = 200, 200
# Stages stand in the lower part of the strip, so that an elite's award panel fits above its head.
LOW, HIGH = 14, 40
# For the tilt of a road line: the strip's height on the smallest screen.
NOMINAL_HEIGHT = 480


def width(count):
    return MARGIN * 2 + STEP * (count - 1)


def height_at(k, phase, swing):
    middle, half = (LOW + HIGH) / 2, (HIGH - LOW) / 2
    return round(middle + half * swing * math.sin(phase + k * 1.3), 1)


def write(name, count, picture, phase, swing):
    xs = [MARGIN + STEP * i for i in range(count)]
    ys = [height_at(i, phase, swing) for i in range(count)]
    lines, stages = [], []
    for i in range(count):
        x0, y0 = xs[i], ys[i]
        x1, y1 = (xs[i + 1], ys[i + 1]) if i + 1 < count else (width(count) - 20, y0)
        dx, dy = x1 - x0, (y1 - y0) / 100 * NOMINAL_HEIGHT
        length = max(40, round(math.hypot(dx, dy)) - 110)
        angle = round(-math.degrees(math.atan2(dy, dx)), 1)
        lines.append(f'      <ImageView name="ImgLine{i + 1}" image="uires/dungeon/road_line.png" size="{length} 22" '
                     f'x="{(x0 + x1) // 2}" y="{(y0 + y1) / 2:.1f}%" rotation="{angle}"/>')
        stages.append(f'      <Panel name="panStage{i + 1}" style="dupStage" x="{x0}" y="{y0}%"/>')
    text = "\n".join([
        "<Panel>",
        f'  <Panel name="panMap" left="0" bottom="0" width="{width(count)}">',
        f'    <ImageView name="ImgMap" image="battle/map/{picture}.png" left="0" bottom="0"/>',
        '    <Panel name="panRoad" fill="0">',
        *lines,
        *stages,
        "    </Panel>",
        f'    <Node name="panRole" x="{xs[0]}" y="{ys[0]}%"/>',
        "  </Panel>",
        '  <Include layout="ui/dungeon/CCDupMapParts"/>',
        "</Panel>",
        "",
    ])
    (UI / f"{name}.xml").write_text(text, encoding="utf-8")


for entry in MAPS:
    write(*entry)
