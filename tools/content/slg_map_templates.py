#!/usr/bin/env python3
"""Writes the world-map templates: res/config/SlgMapConfig.jsonl, the 40 x 40 grid of template ids, and
res/config/SlgMapTemplte, the template table in the very text that the template editor saves (and reads back).

A template is 10 x 10 tiles: `block` maps the local key x * 1000 + y to a flag (1 blocked, 5 special), `element`
lists placements {guid, element_id, posX, posY} in template units of 106 a tile. Template 17 shows every rule of the generator:
its special tile 2003, the flower 1101 on tile (2, 9), and the peak 1203 whose 2 x 2 footprint blocks tiles (7..8, 1..2);
at the world's lower edge that footprint meets the border, so the generator leaves the peak out."""
from tables import CONFIG, write

SCRIPT = "slg_map_templates.py"
GRID = 40

TEMPLATES = {
    17: {"block": {2003: 5, 7001: 1, 7002: 1, 8001: 1, 8002: 1},
         "element": [(1, 1101, 212.03, 954.31), (2, 1203, 848.27, 212.34)]},
    1: {"block": {5005: 1, 5004: 1, 4005: 1, 4004: 1},
        "element": [(1, 1201, 530.0, 530.0), (2, 1102, 318.0, 742.0), (3, 1105, 848.0, 318.0)]},
    2: {"block": {3007: 5},
        "element": [(1, 1103, 424.5, 424.5), (2, 1106, 742.0, 636.0)]},
    3: {"block": {8008: 1, 8007: 1, 7008: 1, 7007: 1, 2002: 1},
        "element": [(1, 1202, 848.0, 848.0), (2, 1107, 212.0, 530.0), (3, 1301, 530.0, 318.0)]},
    4: {"block": {}, "element": [(1, 1104, 636.0, 212.0), (2, 1101, 318.0, 318.0)]},
}
CYCLE = [1, 2, 3, 4, 17]


def grid_rows():
    rows = []
    for y in range(1, GRID + 1):
        row = {"id": y}
        for x in range(1, GRID + 1):
            row[f"gridX{x}"] = 17 if (x, y) == (1, 1) else CYCLE[(x * 7 + y * 3) % len(CYCLE)]
        rows.append(row)
    return rows


def template_module():
    lines = ["local M = {}"]
    for id, template in sorted(TEMPLATES.items()):
        block = "".join(f"[{key}] = {flag}," for key, flag in sorted(template["block"].items()))
        lines += [f"M[{id}] = ", "    {", f"        id = {id},", f"        block = {{{block}}},",
                  "        element = {"]
        lines += [f"            {{guid = {guid},element_id = {element}, posX = {x:.2f}, posY = {y:.2f}}},"
                  for guid, element, x, y in template["element"]]
        lines += ["        },", "    }"]
    lines.append("return M")
    (CONFIG / "SlgMapTemplte").write_bytes("\n".join(lines).encode("utf-8"))


def main():
    write(SCRIPT, "SlgMapConfig", grid_rows())
    template_module()


if __name__ == "__main__":
    main()
