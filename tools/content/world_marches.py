#!/usr/bin/env python3
"""Writes the march soldiers' frame sheets, one for each folder of WorldLineAnimationConfig: the pictures' recipes in
res/art/slg_marches.art and their descriptions, each frame's box by name, in res/atlas/slg/worldline/FOLDER/FOLDER.plist.

Frames are named MODEL-SET-ACTION-N.png, in five image sets (1 facing the viewer, 2 down-right, 3 right, 4 up-right, 5
from behind; the left-facing directions mirror them) and the actions run (4 frames), attack (4) and idle (3). The folder
att_race_soldier holds the generic soldier of each attendant race and the foot soldier; the others the attendants that
lead a troop, each in the colours of its figure's skin (res/art/figures.art) with its race's mark."""
import json
import re

from tables import ROOT
FOLDER = "att_race_soldier"
CELL = 40

# Model: robe, headwear, weapon and skin colours, and its mark (a leaf, horns, ears or none); the belt is the headwear's.
MODELS = [
    ("slgAttType1", "jade", "#2f6b5e", "#f7e2a4", "#f3d9b8", "leaf"),       # sprites: jade robes, golden staves
    ("slgAttType2", "cinnabar", "#5b1f1a", "#e9e2f1", "#f3d9b8", "horns"),  # demons: red, horned
    ("slgAttType3", "#8a79b0", "#3d3556", "#9fc3d6", "#dfe6f0", ""),        # ghosts: violet and pale, misty blades
    ("slgAttType4", "amber", "#6b4a1f", "#d8dde6", "#e8c9a0", "ears"),      # beasts: amber, eared, steel
    ("slgSwordSoldier", "azure", "#262b40", "#eef3f1", "#f3d9b8", ""),      # foot soldiers: blue, bright swords
]
# The mark of each attendant race (E_ATTENDANT_RACE): sprites a leaf, demons horns, ghosts none, monsters ears.
RACE_MARKS = {1: "leaf", 2: "horns", 3: "", 4: "ears"}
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


def read_jsonl(name):
    rows = []
    for line in (ROOT / f"res/config/{name}.jsonl").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("//"):
            rows.append(json.loads(line))
    return rows


def read_skins():
    """Every skin of res/art/figures.art by name, its options with those of the skins it starts from."""
    entries, current = {}, None
    for line in (ROOT / "res/art/figures.art").read_text(encoding="utf-8").splitlines():
        if line.startswith("@skin "):
            name, *options = line.split()[1:]
            current = entries.setdefault(name, [])
            current += options
        elif line.startswith("  ") and current is not None and "=" in line:
            current += line.split()
        else:
            current = None
    def resolve(name):
        options = dict(option.split("=", 1) for option in entries[name])
        base = options.pop("with", "")
        return {**(resolve(base.removeprefix("skin:")) if base else {}), **options}
    return resolve


def attendant_model(skin, race):
    """The march colours of an attendant from its skin: a figure's robe, hair, belt, weapon and face, or a beast's or
    spirit's fur and markings; its mark is its race's, or the horns or ears that it wears."""
    rig = skin.get("rig", "figure")
    if rig == "figure":
        robe, hat, sash, face = skin["robe"], skin["hairc"], skin["sash"], skin["tone"]
        weapon = skin["weaponc"] if skin.get("weapon", "none") != "none" else skin["metal"]
    else:
        # A beast's face is its belly's colour, a spirit's its fur made lighter.
        lighter = re.sub(r"[+-]\d+$", "", skin["fur"]) + "+45"
        robe, hat, sash, face = skin["fur"], skin["spot"], skin.get("belly", skin["spot"]), skin.get("belly", lighter)
        weapon = skin["metal"]
    mark = {"horns": "horns", "antlers": "horns", "ears": "ears"}.get(skin.get("hat", "none"), RACE_MARKS[race])
    return robe, hat, sash, weapon, face, mark


def sheet(folder, models):
    """The recipe of a folder's sheet and its frames' boxes, for models of (name, robe, hat, belt, weapon, face, mark)."""
    frames, layers = {}, []
    row = 0
    for model, robe, hat, sash, weapon, skin, mark in models:
        marks = " ".join(f"{name}={1 if name == mark else 0}" for name in ("leaf", "horns", "ears"))
        for image_set, (front, back, headx, eye1, eye2, eyes) in SETS.items():
            column = 0
            for action, poses in ACTIONS.items():
                for n, (legl, legr, bob, arm) in enumerate(poses, 1):
                    x, y = column * CELL, row * CELL
                    frames[f"{model}-{image_set}-{action}-{n}.png"] = [x, y, CELL, CELL]
                    layers.append(f"march_soldier box={x},{y},{CELL},{CELL} c={robe} hat={hat} sash={sash} "
                                  f"weapon={weapon} skin={skin} {marks} front={front} back={back} headx={headx} "
                                  f"eye1={eye1} eye2={eye2} eyes={eyes} legl={legl} legr={legr} bob={bob} arm={arm}")
                    column += 1
            row += 1
    columns = sum(len(poses) for poses in ACTIONS.values())
    art = [f"atlas/slg/worldline/{folder}/{folder}.png {columns * CELL}x{row * CELL} : none"]
    art += [f"  | {layer}" for layer in layers]
    description = ROOT / f"res/atlas/slg/worldline/{folder}/{folder}.plist"
    description.parent.mkdir(parents=True, exist_ok=True)
    description.write_text(json.dumps(frames, separators=(",", ":")) + "\n", encoding="utf-8")
    return art


def main():
    skin_of = read_skins()
    races = {row["id"]: row.get("race", 1) for row in read_jsonl("BaseAttendantConfig")}
    art = ["# Written by tools/content/world_marches.py.",
           "# The march soldiers' frames: a sheet a folder, each model in five image sets with its run, attack and idle."]
    for row in read_jsonl("WorldLineAnimationConfig"):
        if row["folder"] == FOLDER:
            models = [(name, robe, hat, hat, weapon, skin, mark) for name, robe, hat, weapon, skin, mark in MODELS]
        else:
            models = [(str(id), *attendant_model(skin_of(str(id)), races[id])) for id in row["att_list"]]
        art += sheet(row["folder"], models)
    (ROOT / "res/art/slg_marches.art").write_text("\n".join(art) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
