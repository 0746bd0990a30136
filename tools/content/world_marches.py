#!/usr/bin/env python3
"""Writes the march soldiers' frame sheet: the picture's recipe in res/art/slg_marches.art and its description, each
frame's box by name, in res/atlas/slg/worldline/att_race_soldier/att_race_soldier.plist.

Frames are named MODEL-SET-ACTION-N.png: five models (the generic soldier of each attendant race and the foot soldier),
five image sets (1 facing the viewer, 2 down-right, 3 right, 4 up-right, 5 from behind; the left-facing directions
mirror them) and the actions run (4 frames), attack (4) and idle (3)."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FOLDER = "att_race_soldier"
CELL = 40

# Model: robe, headwear, weapon and skin colours, and its mark (a leaf, horns, ears or none).
MODELS = [
    ("slgAttType1", "jade", "#2f6b5e", "#f7e2a4", "#f3d9b8", "leaf"),       # sprites: jade robes, golden staves
    ("slgAttType2", "cinnabar", "#5b1f1a", "#e9e2f1", "#f3d9b8", "horns"),  # demons: red, horned
    ("slgAttType3", "#8a79b0", "#3d3556", "#9fc3d6", "#dfe6f0", ""),        # ghosts: violet and pale, misty blades
    ("slgAttType4", "amber", "#6b4a1f", "#d8dde6", "#e8c9a0", "ears"),      # beasts: amber, eared, steel
    ("slgSwordSoldier", "azure", "#262b40", "#eef3f1", "#f3d9b8", ""),      # foot soldiers: blue, bright swords
]
# Image set: whether the robe's seam shows, whether hair covers the face, where the head and its eyes turn.
SETS = {
    1: (1, 0, 20, 17.5, 22.5, 1),
    2: (1, 0, 22, 20.5, 25, 1),
    3: (0.4, 0, 23, 25.5, 25.5, 1),
    4: (0, 0.7, 21.5, 24, 24, 0),
    5: (0, 1, 20, 20, 20, 0),
}
# Action: per frame the feet (left, right), the body's lift and the weapon's swing.
ACTIONS = {
    "run": [(-3, 3, 0, 10), (0, 0, -1.2, 0), (3, -3, 0, -10), (0, 0, -1.2, 0)],
    "attack": [(0, 0, 0, 20), (0, 0, -1, -55), (1, -1, 0, 45), (0, 0, 0, 15)],
    "idle": [(0, 0, 0, 0), (0, 0, -0.6, 0), (0, 0, -1.1, 0)],
}


def main():
    frames = {}
    layers = []
    row = 0
    for model, robe, hat, weapon, skin, mark in MODELS:
        marks = " ".join(f"{name}={1 if name == mark else 0}" for name in ("leaf", "horns", "ears"))
        for image_set, (front, back, headx, eye1, eye2, eyes) in SETS.items():
            column = 0
            for action, poses in ACTIONS.items():
                for n, (legl, legr, bob, arm) in enumerate(poses, 1):
                    x, y = column * CELL, row * CELL
                    frames[f"{model}-{image_set}-{action}-{n}.png"] = [x, y, CELL, CELL]
                    layers.append(f"march_soldier box={x},{y},{CELL},{CELL} c={robe} hat={hat} weapon={weapon} "
                                  f"skin={skin} {marks} front={front} back={back} headx={headx} eye1={eye1} "
                                  f"eye2={eye2} eyes={eyes} legl={legl} legr={legr} bob={bob} arm={arm}")
                    column += 1
            row += 1
    columns = sum(len(poses) for poses in ACTIONS.values())
    width, height = columns * CELL, row * CELL
    art = ["# Written by tools/content/world_marches.py.",
           "# The march soldiers' frames: a sheet of five models, five image sets and their run, attack and idle.",
           f"atlas/slg/worldline/{FOLDER}/{FOLDER}.png {width}x{height} : none"]
    art += [f"  | {layer}" for layer in layers]
    (ROOT / "res/art/slg_marches.art").write_text("\n".join(art) + "\n", encoding="utf-8")
    sheet = ROOT / f"res/atlas/slg/worldline/{FOLDER}/{FOLDER}.plist"
    sheet.parent.mkdir(parents=True, exist_ok=True)
    sheet.write_text(json.dumps(frames, separators=(",", ":")) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
