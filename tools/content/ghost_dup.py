#!/usr/bin/env python3
"""Writes the tower dungeon's tables: GhostDupConfig, and its floors' sections in DungeonConfig, their opponents in
MonsterConfig and the opponents' models in ModelCfg. The rows of other features in those tables are kept."""
import json

from tables import CONFIG, merge

FLOORS = 9
GHOST = 6  # EBatDungeonType.GHOST
FIRST_SECTION = 400000
FIRST_MONSTER = 40000
FIRST_MODEL = 4100
# Each floor's ghost soldier, and the ghosts that fight beside it.
OPPONENTS = ["引路阴差", "持灯鬼卒", "铁链鬼差", "夜巡阴兵", "勾魂使者", "阴兵校尉", "鬼门守将", "冥河骑将", "阴兵统领"]
UNITS = [[2108, 210800], [2107, 210700], [2208, 220800], [2206, 220600], [2209, 220900], [2207, 220700],
         [2307, 230700], [2109, 210900], [2309, 230900], [2308, 230800]]
BACKGROUNDS = ["1009"] * 3 + ["1010"] * 3 + ["1011"] * 3


def floors():
    for floor in range(1, FLOORS + 1):
        yield {"id": floor, "name": "阴兵借道", "dh_limit": 0, "dh_fast_bat": 0 if floor <= 5 else floor - 5,
               "dup_id": FIRST_SECTION + floor, "drop_id": [4000000 + 100 * floor + 1, 4000000 + 100 * floor + 3],
               "ex_award": [1] if floor in (3, 6, 9) else [0], "bat_att_num": 3 if floor <= 5 else 4,
               "bat_tal_num": 0 if floor <= 3 else 1, "open_restrain": 0,
               "first_thru": [[1, 6, 300], [1, 1, 50000]] if floor == 5 else [],
               "award_icon": 10003 if floor == 5 else 0}


def sections():
    for floor in range(1, FLOORS + 1):
        yield {"id": FIRST_SECTION + floor, "name": f"阴兵借道·第{floor}关", "type": GHOST, "chapter": 0,
               "condition": [], "dup_limit": 0, "mana_cost": 0, "desc": "阴兵借道", "danmu": 0,
               "map_res": [BACKGROUNDS[floor - 1], 170, 974], "monster_id": FIRST_MONSTER + floor,
               "power": 30000 + 12000 * floor, "commend_power": 30000 + 12000 * floor, "award": [],
               "open_func_tips": "", "auto_back": 0, "belong": 0, "mon_type": 3 if floor % 3 == 0 else 1,
               "bat_help": [], "spec_order": 0}


def monsters():
    for floor in range(1, FLOORS + 1):
        count = 2 + min(3, floor // 3)
        units = [UNITS[(floor + k) % len(UNITS)] for k in range(count)]
        model = FIRST_MODEL + floor
        yield {"id": FIRST_MONSTER + floor, "name": OPPONENTS[floor - 1], "captain_ani": model, "icon": model,
               "spine_ani": model, "identity": min(5, 1 + floor // 2), "is_boss": 1 if floor % 3 == 0 else 0,
               "uphand": 40 + 5 * floor, "restrain_id": 0, "battle_unit": units, "talisman": [],
               "soldier": 2600 + 700 * floor, "lv": 6 + 4 * floor}


def models():
    for floor in range(1, FLOORS + 1):
        big = floor % 3 == 0
        yield {"id": FIRST_MODEL + floor, "EM_shadow_pos": [0, 40], "EM_shadow_x": 1.1 if big else 0.9,
               "EM_shadow_y": 1.1 if big else 0.9}


if __name__ == "__main__":
    path = CONFIG / "GhostDupConfig.jsonl"
    path.write_text("// The floors of the tower dungeon\n" +
                    "\n".join(json.dumps(row, ensure_ascii=False) for row in floors()) + "\n", encoding="utf-8")
    merge("DungeonConfig", "id", sections())
    merge("MonsterConfig", "id", monsters())
    merge("ModelCfg", "id", models())
