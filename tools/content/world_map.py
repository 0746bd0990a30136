#!/usr/bin/env python3
"""Writes the world map's tables: the seven nested areas, the mines and monsters of each area, the decor elements, the
treasure events and the castle's map figures in the building levels.

The world data res/config/data_world_map, which flags tiles and places decor, is not written here: it is the world-map
generator's output from the saved templates (the GM command "+GENSLGMAP")."""
import json

from tables import CONFIG, merge, write

SCRIPT = "world_map.py"

# ---- Areas: the seven rows exactly as the game gives them.
AREAS = [
    {"id": 1, "sName": "一重天·山海之滨", "desc": "山海之滨", "icon": "1", "dh_limit": 1100, "start_pos": [1, 1],
     "end_pos": [400, 400], "tasks": [101], "all_awards": [[1, 1, 1000], [1, 0, 10]], "area_buff": [0, 0, 0]},
    {"id": 2, "sName": "二重天·幽魂之渊", "desc": "幽魂之渊", "icon": "2", "dh_limit": 2100, "start_pos": [51, 51],
     "end_pos": [350, 350], "tasks": [201, 202, 203],
     "all_awards": [[7, 10232, 1], [7, 10212, 2], [1, 0, 50], [7, 10226, 1]], "area_buff": [500, 0, 0]},
    {"id": 3, "sName": "三重天·修罗之原", "desc": "修罗之原", "icon": "3", "dh_limit": 3100, "start_pos": [91, 91],
     "end_pos": [310, 310], "tasks": [301, 302, 303, 304],
     "all_awards": [[7, 10232, 1], [7, 10212, 12], [1, 0, 100], [7, 10226, 2]], "area_buff": [1000, 500, 0]},
    {"id": 4, "sName": "四重天·弱水之洲", "desc": "弱水之洲", "icon": "4", "dh_limit": 4100, "start_pos": [121, 121],
     "end_pos": [280, 280], "tasks": [401, 402, 403, 404],
     "all_awards": [[7, 10232, 1], [7, 10216, 12], [1, 0, 100], [7, 10226, 3]], "area_buff": [1500, 1000, 0]},
    {"id": 5, "sName": "五重天·归墟之境", "desc": "归墟之境", "icon": "5", "dh_limit": 6100, "start_pos": [141, 141],
     "end_pos": [260, 260], "tasks": [501, 502, 503, 504],
     "all_awards": [[7, 10232, 1], [7, 10216, 18], [1, 0, 150], [7, 10226, 3]], "area_buff": [2000, 1500, 500]},
    {"id": 6, "sName": "六重天·须弥之海", "desc": "须弥之海", "icon": "6", "dh_limit": 8100, "start_pos": [161, 161],
     "end_pos": [240, 240], "tasks": [601, 602, 603, 604],
     "all_awards": [[7, 10232, 1], [7, 10216, 24], [1, 0, 200], [7, 10226, 5]], "area_buff": [2500, 2000, 1000]},
    {"id": 7, "sName": "无极之巅", "desc": "无极之巅", "icon": "", "dh_limit": 99999, "start_pos": [181, 181],
     "end_pos": [220, 220], "tasks": [],
     "all_awards": [[7, 10232, 1], [7, 10216, 24], [1, 0, 300], [7, 10226, 6]], "area_buff": [0, 0, 0]},
]
SUMMIT = 7

# ---- Mines: kind -> name, frame, name position, what it yields.
MINE_KINDS = {
    0: ("灵银", "slg_actor1", 110, [1, 1]),
    1: ("神木", "slg_actor3", 106, [20, 2]),
    2: ("仙泉", "slg_actor2", 116, [20, 1]),
    3: ("灵草", "slg_actor4", 112, [20, 3]),
    4: ("晶石", "slg_actor5", 108, [20, 4]),
}
MINE_SPEEDS = [7200, 10800, 18000, 25200, 32400, 43200, 54000, 64800, 79200]
MINE_POWERS = [6911, 12902, 30285, 52000, 81000, 118000, 165000, 221000, 290000]


def mine(id, kind, level, area, mine_type=0):
    name, frame, name_pos, resource = MINE_KINDS[kind]
    row = {"id": id, "lv": level, "mine_type": mine_type, "type": kind, "area": area, "desc": name,
           "imgName": frame, "name_pos": name_pos, "size": 1,
           "base_speed": resource + [MINE_SPEEDS[level - 1]], "dup_id": 13000 + kind * 100 + level,
           "recom_power": MINE_POWERS[level - 1], "time_awards": [], "show_awards": []}
    if mine_type == 1:
        row["desc"] = "珍稀" + name
        row["time_awards"] = [[minute, 7, 10212, minute // 10] for minute in (10, 30, 60)]
        row["show_awards"] = [[10, [[7, 10212, 1]]], [30, [[7, 10212, 3], [6, 104, 30]]],
                              [60, [[7, 10212, 6], [7, 10216, 1]]]]
    return row


def mines():
    rows = [mine(1, 1, 1, 1), mine(2, 2, 1, 1)]
    for area in range(1, SUMMIT):
        first = 1 if area == 1 else min(area + 1, 7)
        for kind in MINE_KINDS:
            for level in range(first, first + 3):
                rows.append(mine(area * 1000 + kind * 100 + level, kind, level, area))
    for area in (3, 4, 5, 6):
        for kind in (1, 2, 4):
            rows.append(mine(area * 1000 + 900 + kind * 10 + 1, kind, area + 2, area, mine_type=1))
    return rows


# ---- Monsters: id = type * 10000 + sub-kind * 100 + level.
FIRST_AWARD = [[7, 32012, 2], [7, 32022, 2], [7, 32042, 2]]
DROP_AWARD = [[7, 10100, 1], [7, 10212, 1], [20, 1, 1000], [1, 0, 60]]
BOSS_FIRST = [[7, 10095, 10], [20, 2, 5000], [7, 10216, 3]]
BOSS_DROP = [[7, 10100, 1], [7, 10216, 1], [20, 2, 1000], [1, 0, 80]]
MONSTER_NAMES = {
    (1, 1): ("恶灵", "slgmon1", "游荡在荒野的怨灵，成群结队袭扰过往修士。"),
    (1, 2): ("恶灵头目", "slgmon2", "统领恶灵的头目，凶悍难缠。"),
    (2, 1): ("夜叉", "slgmon3", "定时出没的夜叉，过时便遁走无踪。"),
    (3, 1): ("藏宝灵猴", "slgmon132", "守着宝藏的灵猴，来历不明。"),
    (4, 1): ("宝箱", "slgbox1", "散落在大荒的宝箱。"),
    (6, 0): ("上古凶兽", "slgmon5", "须结伴讨伐的上古凶兽。"),
}


# The section that a level-1 恶灵 fights, as the named rows give it: the exploration dungeons' common monsters', the
# same figure that the map's section of that level would take, and written by their script.
SHARED_SECTIONS = {12001}
# The map's own section that stages the fights of the rows that field those (`kSharedDefendersStage`,
# src/config/WorldMapConfig.h), so that such a fight and its replay are the wilds' like every other map monster's.
SHARED_STAGE = 12201


def monster_section(subtype, level):
    """The section of a monster's defenders: 12001 for a level-1 恶灵 and 12100 + level for a 恶灵头目, as the named
    rows give them; the other 恶灵 take 12200 + level, clear of the exploration dungeons' sections from 12002."""
    if subtype == 1:
        return 12001 if level == 1 else 12200 + level
    if subtype == 2:
        return 12100 + level
    return 12000 + subtype * 100 + level


def monster(id, type, subtype, level, size, spine=None, name=None, power=None, first=None, drop=None):
    default_name, default_spine, desc = MONSTER_NAMES[(type, subtype)]
    return {"id": id, "lv": level, "type": type, "subtype": subtype, "area": 1, "name": name or default_name,
            "desc": desc, "spine_name": spine or default_spine, "idle": "idle",
            "attack": ["attack1", "attack2", "attack3"], "scale": 40, "map_scale": 24 if size == 1 else 16 + size * 12,
            "offsety": 0, "name_pos": 126 if size == 1 else 126 + (size - 1) * 48, "size": size,
            "dup_id": [monster_section(subtype, level)] * (1 if size == 1 else size),
            "recom_power": power or int(3412 * 1.6 ** (level - 1) * (2.3 if subtype == 2 else 1)),
            "first_award": first if first is not None else FIRST_AWARD,
            "first_award_show": first if first is not None else FIRST_AWARD,
            "drop_award": drop if drop is not None else DROP_AWARD}


def monsters():
    rows = [monster(1, 1, 1, 1, 1, power=3412), monster(2, 1, 1, 1, 1, spine="slglinemon1", name="山精", power=3412)]
    for level in range(1, 21):
        rows.append(monster(10100 + level, 1, 1, level, 1, power=3412 if level == 1 else None))
        rows.append(monster(10200 + level, 1, 2, level, 1, power=7896 if level == 1 else None,
                            first=BOSS_FIRST, drop=BOSS_DROP))
    for level in range(1, 11):
        rows.append(monster(20100 + level, 2, 1, level * 2, 2, first=[]))
        rows.append(monster(30100 + level, 3, 1, level * 2, 1, first=[]))
        rows.append(monster(40100 + level, 4, 1, level, 1, first=[], drop=[[7, 10212, level], [1, 0, 20 * level]]))
        rows.append(monster(60000 + level, 6, 0, level * 3, 3, first=[]))
    return rows


def drop_map_sections_but(table, kept):
    """Drops the map's sections of the monsters' block that no monster names any longer."""
    path = CONFIG / f"{table}.jsonl"
    lines = path.read_text(encoding="utf-8").splitlines()

    def stale(text):
        if not text.startswith("{"):
            return False
        row = json.loads(text)
        return row.get("type") == 9 and 12100 <= row["id"] < 12300 and row["id"] not in kept

    path.write_text("\n".join(text for text in lines if not stale(text)) + "\n", encoding="utf-8")


def map_dungeons(monster_rows, mine_rows):
    """The sections that a fight on the map replays: one for each dungeon that a monster or a mine names, against the
    main line's monster of the nearest level."""
    fighters = [json.loads(text) for text in (CONFIG / "MonsterConfig.jsonl").read_text(encoding="utf-8").splitlines()
                if text.startswith("{")]
    fighters = [row for row in fighters if row.get("spine_ani") and row.get("lv")]

    def section(id, name, level, power):
        nearest = min(fighters, key=lambda row: (abs(row["lv"] - level), row["id"]))
        return {"id": id, "name": name, "type": 9, "chapter": 0, "condition": [], "dup_limit": 0, "mana_cost": 0,
                "desc": "大荒", "danmu": 0, "map_res": ["1014", 170, 974], "monster_id": nearest["id"], "power": power,
                "commend_power": power, "award": [], "open_func_tips": "", "auto_back": 1, "belong": 0, "mon_type": 1,
                "bat_help": [], "spec_order": 0}

    rows = {}
    for row in monster_rows:
        if row["dup_id"][0] in SHARED_SECTIONS:
            name = MONSTER_NAMES[(1, 1)][0]
            rows.setdefault(SHARED_STAGE, section(SHARED_STAGE, f"{name}·{row['lv']}级", row["lv"], row["recom_power"]))
        for id in row["dup_id"]:
            if id not in SHARED_SECTIONS:
                rows.setdefault(id, section(id, f"{row['name']}·{row['lv']}级", row["lv"], row["recom_power"]))
    for row in mine_rows:
        rows.setdefault(row["dup_id"], section(row["dup_id"], f"灵矿守卫·{row['lv']}级", row["lv"], row["recom_power"]))
    return [rows[id] for id in sorted(rows)]


# ---- Decor elements: 1101 ... 1107 stand on one tile, 1201 ... 1203 cover two by two, 1301 is animated.
ONE_TILE = list(range(1101, 1108))
TWO_BY_TWO = [1201, 1202, 1203]
BLOCK_2X2 = [[0, 0], [0, -1], [-1, 0], [-1, -1]]


def elements():
    butterflies = ["slg_hudie1", "slg_hudie2", "slg_hudie3"]
    rows = [{"id": id, "name": str(id), "type": 1, "group": 1, "isFlip": 0, "zOrder": 2, "block": [],
             "offset": [0, 0], "pathName": f"slg_elem1_d_{id - 1000}", "spineName": butterflies[i % 3]}
            for i, id in enumerate(ONE_TILE)]
    rows += [{"id": id, "name": str(id), "type": 1, "group": 1, "isFlip": 0, "zOrder": 3, "block": BLOCK_2X2,
              "offset": [0, 0], "pathName": f"slg_elem1_z_{id - 1100}", "spineName": ""} for id in TWO_BY_TWO]
    # An element of the second type is a skeletal animation of its own: a drifting cloud, in a group of its own.
    rows.append({"id": 1301, "name": "1301", "type": 2, "group": 2, "isFlip": 0, "zOrder": 4, "block": [],
                 "offset": [0, 0], "pathName": "slg_erea_cloud", "spineName": ""})
    return rows


def castle_figures():
    """The castle's figure on the world map, by the level of the cave building: the first four levels keep the
    young keep of their given rows, then the keep grows a storey every five levels."""
    path = CONFIG / "SlgBuildLvConfig.jsonl"
    rows = [json.loads(text) for text in path.read_text(encoding="utf-8").splitlines() if text.startswith("{")]
    caves = [row for row in rows if row["id"] // 100 == 1]
    for row in caves:
        level = row["id"] % 100
        row["map_imgName"] = "slg_actor101" if level <= 4 else f"slg_castle{min((level - 1) // 5 + 1, 6)}"
        row["map_spine"] = "slg_castle_glow" if level >= 10 else ""
    merge("SlgBuildLvConfig", "id", caves)


# The kinds of target that the world search offers: three monster grades, the team monster and five mines.
SEARCH_KINDS = [
    (1, 1, 1, 1, "恶灵", "击杀恶灵可获得淬炼丹和修炼值", "", "slgmon1", 0.8, 1),
    (2, 2, 1, 2, "恶灵头目", "击杀恶灵头目可获得淬炼丹和修炼值", "", "slgmon2", 0.8, 1),
    (3, 3, 1, 3, "恶灵首领", "击杀恶灵首领有几率获得紫色装备", "", "slgmon136", 0.8, 1),
    (4, 11, 2, 0, "银矿", "采集银矿可获得银两", "slg_actor1", "", 0.75, 1),
    (5, 12, 2, 1, "神木", "采集神木可获得神木", "slg_actor3", "", 0.75, 1),
    (6, 13, 2, 2, "仙泉", "采集仙泉可获得泉水", "slg_actor2", "", 0.75, 1),
    (7, 14, 2, 3, "仙草", "采集可获得仙草", "slg_actor4", "", 0.75, 10),
    (8, 15, 2, 4, "紫晶矿", "采集紫晶矿可获得紫晶", "slg_actor5", "", 0.75, 15),
    (9, 4, 3, 6, "洪荒巨蝎", "组队击杀洪荒巨蝎可获得盘古精铁", "", "slgmon6", 0.5, 1),
]


def search_kinds():
    fields = ["id", "order", "type", "sub_type", "sName", "desc", "icon", "spine", "size", "dongfuLvLimit"]
    return [dict(zip(fields, row)) for row in SEARCH_KINDS]


def main():
    write(SCRIPT, "WorldAreaConfig", AREAS)
    write(SCRIPT, "WorldSearchConfig", search_kinds())
    write(SCRIPT, "WorldMineConfig", mines())
    write(SCRIPT, "WorldMonsterConfig", monsters())
    sections = map_dungeons(monsters(), mines())
    merge("DungeonConfig", "id", sections)
    drop_map_sections_but("DungeonConfig", {row["id"] for row in sections})
    # The third soul stone of a monster's first kill.
    merge("ItemConfig", "tid", [{"tid": 32042, "name": "大荒魂石", "desc": "大荒妖物留下的魂石，可用于侍从升星",
                                 "type": 4, "color": 4, "icon": 10226, "page": 1, "sort": 87,
                                 "gain_type": [[20, 0, 5]]}])
    write(SCRIPT, "SlgMapElementConfig", elements())
    # The butterflies that flutter over flowers now and then.
    merge("EffMgrConfig", "key", [{"key": f"slg_hudie{n}", "file_name": f"uieffect/slg_hudie{n}/skeleton"}
                                  for n in (1, 2, 3)])
    write(SCRIPT, "SlgFuncBuildingConfig", [])
    castle_figures()
    # A march that a newcomer's protection holds back.
    merge("MsgConfig", "id", [{"id": 31101003, "event": 1, "text": "新手保护期间不能攻打其他修士与仙境"}])
    # A garrison whose defence troop has no soldiers.
    merge("MsgConfig", "id", [{"id": 31104003, "event": 1, "text": "守城队伍没有兵力，无法驻守"}])
    # A lone march on a group monster, which a group team hunts.
    merge("MsgConfig", "id", [{"id": 31101006, "event": 1, "text": "此妖需组队讨伐，请先组建队伍"}])
    # A spy on a tile where nothing stands, or on the player's own private object.
    merge("MsgConfig", "id", [{"id": 31106001, "event": 1, "text": "这里没有可以侦查的目标"}])
    # A spy whose report box has no room for its report.
    merge("MsgConfig", "id", [{"id": 31106002, "event": 1, "text": "战报已满，请先解锁或删除旧的战报"}])


if __name__ == "__main__":
    main()
