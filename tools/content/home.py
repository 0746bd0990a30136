#!/usr/bin/env python3
"""Writes the home city's tables: the levels of the nine building types, the buildings and the functions that open
them, the soldier levels, the training platform's slots, the home scene's entries, the technologies' levels and their two trees, and the home city's items.

The cave's first four levels, the buildings, the soldiers, technology 1's first six levels and the trees are the
game's own rows; the other levels follow the same curves. The castle figures that the world map keeps in the cave's
rows are written by world_map.py and kept here."""
import json
import math

from tables import CONFIG, merge, write

SCRIPT = "home.py"
TOP = 30
PLATFORM_TOP = 25  # the platform's levels are the places of parameter 109's list

# type: name, image, skeleton animation, description
TYPES = {
    1: ("女娲石", "dongfu", "nvwashi", "洞府的核心，升级后可解锁#G更多建筑#与#G更高的兵力#"),
    2: ("盘古铁", "tiejiangpu", "tiejiangpu", "提升后可强化#G更高等级#的装备"),
    3: ("神农鼎", "cangku", "cangku", "保护资源，被攻击时#G保护量#以内的资源不会被掠夺"),
    4: ("仙泉", "xianquan", "xianquan01", "持续产出#G泉水#"),
    5: ("神木", "dashu", "dashu01", "持续产出#G木叶#"),
    6: ("仙草", "xiancao", "xiancao01", "持续产出#G仙草#"),
    7: ("紫晶矿", "zijingkuang", "zikuang01", "持续产出#G紫晶#"),
    8: ("符台", "shuzhuo", "shuzhuo", "罗清河研习符箓与心灵术之处，可#G募兵#、#G开启屏障#"),
    9: ("聚灵台", "julingtai", "julingtai", "侍从在此#G修炼#，自动获得经验"),
}
PRODUCED = {4: 1, 5: 2, 6: 3, 7: 4}  # building type: the resource it makes

# The cave's first four rows as the game gives them.
CAVE = {
    1: dict(need_time=280, build_prosperity=40, up_condition=[], up_need_builds=[], up_need_reource=[[20, 2, 3]],
            limit_param=[[1, 0, 3000], [7, 4, 1], [7, 5, 1], [7, 3, 1], [7, 8, 1], [7, 9, 1]]),
    2: dict(need_time=600, build_prosperity=80, up_condition=[[6, 103, 300]], up_need_builds=[[9, 2]],
            up_need_reource=[[20, 2, 400]],
            limit_param=[[1, 0, 3500], [7, 4, 2], [7, 5, 2], [7, 3, 1], [7, 8, 1], [7, 9, 1]]),
    3: dict(need_time=1200, build_prosperity=120, up_condition=[[6, 103, 1100]], up_need_builds=[[9, 3]],
            up_need_reource=[[20, 2, 660]],
            limit_param=[[1, 0, 4000], [7, 4, 2], [7, 5, 2], [7, 3, 1], [7, 8, 1], [7, 9, 1]]),
    4: dict(need_time=3600, build_prosperity=160, up_condition=[[6, 103, 1200]], up_need_builds=[[9, 4]],
            up_need_reource=[[20, 2, 2000]],
            limit_param=[[1, 0, 4500], [7, 4, 3], [7, 5, 3], [7, 3, 1], [7, 8, 1], [7, 9, 1]]),
}

# Building id: gate function. Six of each producing type, one of every other.
OPEN = {11: 1007, 21: 1013, 31: 1014, 81: 1012, 91: 1036}
for first, rest in ((41, [1010, 611, 612, 613, 614, 615]), (51, [28, 621, 622, 623, 624, 625]),
                    (61, [1009, 631, 632, 633, 634, 635]), (71, [1008, 641, 642, 643, 644, 645])):
    for n, func in enumerate(rest):
        OPEN[first + n] = func


def rows_of(table, key="id"):
    path = CONFIG / f"{table}.jsonl"
    if not path.exists():
        return {}
    rows = [json.loads(text) for text in path.read_text(encoding="utf-8").splitlines() if text.startswith("{")]
    return {row[key]: row for row in rows}


def need_time(level):
    return int(280 * 1.45 ** (level - 1)) // 10 * 10


def cost(level):
    return int(400 * 1.5 ** (level - 2)) // 10 * 10 if level > 1 else 3


def rank_needed(level):
    """A building's level L asks for the rank at place L of the ranks' order, as the cave's given rows do."""
    ranks = sorted(rows_of("DhConfig"))
    return 0 if level == 1 else ranks[min(level, len(ranks) - 1)]


def building_row(kind, level, old):
    name, image, animation, desc = TYPES[kind]
    if kind == 1 and level in CAVE:
        given = CAVE[level]
    else:
        price = cost(level)
        resources = [[20, 2, price]] if level < 6 else [[20, 1, price], [20, 2, price]]
        if level >= 12:
            resources.append([20, 3, price // 5])
        if level >= 18:
            resources.append([20, 4, price // 20])
        limits = []
        if kind == 1:
            limits = [[1, 0, 3000 + 500 * (level - 1)]] + [[7, t, min(6, (level + 1) // 2)] for t in (4, 5)] + \
                     [[7, t, 1] for t in (3, 8, 9)]
        elif kind == 2:
            limits = [[2, 0, min(5 * level, 100)]]  # the equipment levels end at 100
        elif kind == 3:
            limits = [[5, r, 5000 * level] for r in (1, 2, 3, 4)] + [[6, r, 20000 * level] for r in (1, 2, 3, 4)]
        elif kind in PRODUCED:
            resource = PRODUCED[kind]
            rate = {1: 600, 2: 600, 3: 120, 4: 30}[resource] * level
            limits = [[3, resource, rate], [4, resource, rate * 8]]
        elif kind == 9:
            limits = [[8, 0, 10 + 5 * level]]
        needs = [] if kind == 1 and level == 1 else [[1, level + 1 if kind == 1 else level]]
        if kind == 1:
            needs = [[9, level]] if level < PLATFORM_TOP else [[9, PLATFORM_TOP]]
        given = dict(need_time=need_time(level) if kind == 1 else need_time(level) // 2,
                     build_prosperity=40 * level, up_condition=[[6, 103, rank_needed(level)]] if level > 1 else [],
                     up_need_builds=needs, up_need_reource=resources, limit_param=limits)
    row = {"id": kind * 100 + level, "name": name, "imgName": image, "anmation": animation, "desc": desc, **given,
           "scale": 10000, "open_fun": ""}
    if level % 5 == 0 and kind == 1:
        row["open_fun"] = f"可建造更多资源建筑"
    for field in ("power_streng", "map_imgName", "map_spine"):
        if field in old:
            row[field] = old[field]
    return row


def buildings():
    old = rows_of("SlgBuildLvConfig")
    rows = []
    for kind in TYPES:
        top = PLATFORM_TOP if kind == 9 else TOP
        for level in range(1, top + 1):
            rows.append(building_row(kind, level, old.get(kind * 100 + level, {})))
    return rows


def openings():
    return [{"id": id, "func_id": func, "name": TYPES[id // 10][0], "imgName": TYPES[id // 10][1], "map_spine": "",
             "scale": 10000} for id, func in sorted(OPEN.items())]


# lv, image, load, spring, damage level, resist level, attack/defence/magic defence, hp
SOLDIERS = [
    (0, "slg_actor3", 10, 2, 0, None, 1600, 6800), (1, "slg_actor3", 10, 2, 1, None, 1800, 7200),
    (2, "slg_actor3", 50, 5, 2, None, 2300, 9200), (3, "slg_actor3", 70, 10, 3, None, 2900, 11600),
    (4, "slg_actor2", 90, 15, 4, None, 3600, 14400), (5, "slg_actor2", 110, 20, 5, 1, 4500, 18000),
    (6, "slg_actor2", 140, 25, 6, 2, 5600, 22400), (7, "slg_actor1", 170, 30, 7, 3, 7000, 28000),
    (8, "slg_actor1", 200, 35, 8, 4, 8800, 35200), (9, "slg_actor1", 230, 40, 10, 6, 11000, 44000),
    (10, "slg_actor1", 270, 45, 12, 8, 13800, 55200),
]


def soldiers():
    rows = []
    for lv, image, load, spring, damage, resist, attack, hp in SOLDIERS:
        levels = [[2, 13, damage]] + ([[2, 14, resist]] if resist is not None else [])
        rows.append({"lv": lv, "imgName": image, "loads": load, "need_reource": [[20, 1, spring]],
                     "level_attr": levels, "add_attr": [[2, 1, attack], [2, 2, attack], [2, 3, attack], [2, 0, hp]]})
    return rows


# The two trees, tier by tier: nodes (tech, lowest level, highest level).
TREE = [
    ([(1, 0, 1)], [(101, 0, 4)]), ([(2, 0, 1), (3, 0, 1)], [(103, 0, 4), (104, 0, 4)]),
    ([(12, 0, 1)], [(102, 0, 4)]), ([(5, 0, 1), (7, 0, 1), (9, 0, 1)], [(107, 0, 4), (108, 0, 4)]),
    ([(18, 0, 1)], [(101, 4, 9), (102, 4, 9)]), ([(12, 1, 2)], [(105, 0, 7), (109, 0, 7)]),
    ([(6, 0, 1), (8, 0, 1), (10, 0, 1)], [(111, 0, 7)]), ([(13, 0, 1)], [(101, 9, 14)]),
    ([(4, 0, 1), (11, 0, 1)], [(103, 4, 7), (104, 4, 7)]), ([(12, 2, 3)], [(112, 0, 1)]),
    ([(1, 1, 3), (2, 1, 3), (3, 1, 3)], [(107, 4, 7), (108, 4, 7)]),
    ([(5, 1, 3), (7, 1, 3), (9, 1, 3)], [(102, 9, 14)]), ([(12, 3, 4)], [(105, 7, 9), (106, 0, 9)]),
    ([(6, 1, 3), (8, 1, 3), (10, 1, 3)], [(111, 7, 9)]), ([(4, 1, 3), (11, 1, 3)], [(109, 7, 9), (110, 0, 9)]),
    ([(12, 4, 5)], [(101, 14, 19)]), ([(1, 3, 5), (2, 3, 5), (3, 3, 5)], [(103, 7, 9), (104, 7, 9)]),
    ([(19, 0, 1)], [(113, 0, 1)]), ([(5, 3, 5), (7, 3, 5), (9, 3, 5)], [(107, 7, 9), (108, 7, 9)]),
    ([(6, 3, 5), (8, 3, 5), (10, 3, 5)], [(102, 14, 19)]), ([(12, 5, 6)], [(105, 9, 12), (106, 9, 12)]),
    ([(4, 3, 5), (11, 3, 5)], [(111, 9, 12)]), ([(1, 5, 8), (2, 5, 8), (3, 5, 8)], [(109, 9, 12), (110, 9, 12)]),
    ([(5, 5, 8), (7, 5, 8), (9, 5, 8)], [(101, 19, 24)]),
    ([(6, 5, 8), (8, 5, 8), (10, 5, 8)], [(103, 9, 12), (104, 9, 12)]), ([(4, 5, 8), (11, 5, 8)], [(114, 0, 1)]),
    ([(12, 6, 7)], [(107, 9, 12), (108, 9, 12)]), ([(1, 8, 12), (2, 8, 12), (3, 8, 12)], [(102, 19, 24)]),
    ([(5, 8, 12), (7, 8, 12), (9, 8, 12)], [(105, 12, 15), (106, 12, 15)]),
    ([(6, 8, 12), (8, 8, 12), (10, 8, 12)], [(111, 12, 15)]),
    ([(4, 8, 12), (11, 8, 12)], [(109, 12, 15), (110, 12, 15)]),
    ([(1, 12, 16), (2, 12, 16), (3, 12, 16)], [(101, 24, 30)]), ([(12, 7, 8)], [(103, 12, 15), (104, 12, 15)]),
    ([(5, 12, 16), (7, 12, 16), (9, 12, 16)], [(102, 24, 30)]),
    ([(6, 12, 16), (8, 12, 16), (10, 12, 16)], [(107, 12, 15), (108, 12, 15)]),
    ([(4, 12, 16), (11, 12, 16)], []), ([(1, 16, 20), (2, 16, 20), (3, 16, 20)], []),
    ([(5, 16, 20), (7, 16, 20), (9, 16, 20)], []), ([(12, 8, 9)], []),
    ([(6, 16, 20), (8, 16, 20), (10, 16, 20)], []), ([(4, 16, 20), (11, 16, 20)], []), ([(20, 0, 1)], []),
    ([(1, 20, 25), (2, 20, 25), (3, 20, 25)], []), ([(5, 20, 25), (7, 20, 25), (9, 20, 25)], []),
    ([(12, 9, 10)], []), ([(4, 20, 25), (11, 20, 25)], []),
]


def tree():
    return [{"id": tier, "tech_lv_id1": [list(node) for node in one], "tech_lv_id2": [list(node) for node in two]}
            for tier, (one, two) in enumerate(TREE, 1)]


# tech: name, what it raises (attribute percent, or development kind and sub-kind), per level
TECHS = {
    1: ("攻击符", ("per", 1), 500), 2: ("防御符", ("per", 2), 500), 3: ("法防符", ("per", 3), 500),
    4: ("生命符", ("per", 0), 500), 5: ("破击符", ("flat", 13), 1), 6: ("御守符", ("flat", 14), 1),
    7: ("锐金符", ("flat", 1), 200), 8: ("坚土符", ("flat", 2), 200), 9: ("玄水符", ("flat", 3), 200),
    10: ("长生符", ("flat", 0), 1000), 11: ("聚气符", ("per", 0), 300), 12: ("募兵符", ("dev", 7, 0), 1),
    13: ("行军符", ("dev", 3, 0), 500), 18: ("神行符", ("dev", 3, 0), 1000), 19: ("回春符", ("dev", 6, 0), 1000),
    20: ("轮回符", ("dev", 9, 0), 1),
    101: ("泉涌术", ("dev", 4, 1), 500), 102: ("叶茂术", ("dev", 4, 2), 500), 103: ("草长术", ("dev", 4, 3), 500),
    104: ("晶生术", ("dev", 4, 4), 500), 105: ("筑城术", ("dev", 1, 0), 300), 106: ("巧工术", ("dev", 1, 0), 300),
    107: ("采集术", ("dev", 5, 0), 500), 108: ("搬运术", ("dev", 5, 0), 500), 109: ("练兵术", ("dev", 2, 0), 300),
    110: ("速训术", ("dev", 2, 0), 300), 111: ("神速术", ("dev", 3, 0), 300), 112: ("分身术", ("dev", 8, 0), 1),
    113: ("奇门术", ("dev", 8, 0), 1), 114: ("遁甲术", ("dev", 8, 0), 1),
}
# Technology 1's first six levels as the game gives them.
TECH1 = [
    (303, [], [], [[20, 2, 500]]), (1500, [[8, 9]], [[12, 3]], [[20, 1, 1380], [20, 2, 7750]]),
    (4000, [[8, 9]], [[12, 3]], [[20, 1, 5320], [20, 2, 12450]]),
    (10000, [[8, 15]], [[12, 5]], [[20, 1, 10550], [20, 2, 21790]]),
    (21000, [[8, 15]], [[12, 5]], [[20, 1, 25630], [20, 2, 43590]]),
    (26190, [[8, 19]], [[4, 5], [11, 5]], [[20, 1, 68930], [20, 2, 289870], [20, 3, 4520]]),
]


def tech_tops():
    tops = {}
    for one, two in TREE:
        for tech, _, high in one + two:
            tops[tech] = max(tops.get(tech, 0), high)
    return tops


def tech_rows():
    tops = tech_tops()
    rows = []
    for tech, (name, effect, step) in TECHS.items():
        tree_of = 1 if tech < 100 else 2
        for level in range(0, tops[tech] + 1):
            amount = step * level
            per, flat, dev = [], [], []
            if effect[0] == "per":
                per = [[2, effect[1], amount]]
                desc = "学习后，攻击+5%" if tech == 1 and level == 0 else f"当前{name[:-1]}+{amount // 100}%，每升1级+{step // 100}%"
            elif effect[0] == "flat":
                flat = [[2, effect[1], amount]]
                desc = f"当前+{amount}，每升1级+{step}"
            else:
                dev = [[effect[1], effect[2], amount]]
                desc = f"当前等级{level}" if step == 1 else f"当前+{amount / 100:g}%，每升1级+{step / 100:g}%"
            if tech == 1 and level < len(TECH1):
                time, builds, needs, resources = TECH1[level]
                per = [[2, 1, 500 * level]]
                if level > 0:
                    desc = f"当前攻击+{5 * level}%，每升1级+5%"
            else:
                time = int(300 * 1.6 ** level) // 10 * 10
                builds = [[8, min(TOP, 1 + level * 2)]] if level > 0 else []
                needs = [[12, min(10, level // 2 + 1)]] if tree_of == 1 and tech != 12 and level > 0 else []
                price = int(500 * 1.7 ** level) // 10 * 10
                resources = [[20, 1, price], [20, 2, price]] + ([[20, 3, price // 10]] if level >= 5 else [])
            rows.append({"id": tech * 100 + level, "name": name, "type": tree_of, "imgName": str(tech), "desc": desc,
                         "open_fun": "", "need_time": time, "up_condition": [], "up_need_builds": builds,
                         "up_need_tech": needs, "up_need_reource": resources, "add_attr_per": per, "add_attr": flat,
                         "dev_attr": dev})
    return rows


# The training platform's slots: platform level, VIP level, gold.
CONVERGER = [(1, 0, 0), (1, 0, 0), (5, 0, 0), (8, 0, 0), (12, 0, 0), (1, 2, 200), (1, 4, 200), (1, 6, 200),
             (1, 8, 200), (1, 10, 200)]


def convergers():
    return [{"id": id, "converger_lv": level, "vip_lv": vip, "cost": cost}
            for id, (level, vip, cost) in enumerate(CONVERGER, 1)]


# The home scene's entries: id, name, widget, animations, buildings, {function, page}, upgradable, effects, highlight,
# what the activation tips say.
HOME_VIEW = [
    (1, "斗法台", "douFaTaiPanel", ["doufatai"], [], [76, 1], 0, (80, 0, 0), (80, 0, 0), "与各路修士斗法，争夺排名"),
    (2, "门派", "shanMenPanel", ["shanmen"], [], [9, 0], 0, (80, 0, 0), (65, 0, 0), "加入门派，与同门共进退"),
    (3, "女娲石", "dongFuPanel", ["nvwashi"], [11], [1007, 1], 1, (80, 100, 160), (80, 0, 0), ""),
    (4, "结界", "jiJiePanel", ["jijie"], [], [8, 1], 0, (80, 75, 50), (65, 0, 0), "在结界中招募侍从"),
    (5, "聚灵台", "cangBaoGePanel", ["julingtai"], [91], [1036, 1], 1, (80, 90, 135), (65, 0, 0),
     "侍从在此修炼，自动获得经验"),
    (6, "神木", "guShuPanel", ["hall_tree"], list(range(51, 57)), [28, 1], 1, (80, 90, 100), (65, -10, 0),
     "持续产出木叶"),
    (7, "紫晶矿", "ziKuangPanel", ["zikuang01"], list(range(71, 77)), [1008, 1], 1, (80, 72, 120), (50, 10, 0),
     "持续产出紫晶"),
    (9, "仙草", "xianCaoPanel", ["xiancao01"], list(range(61, 67)), [1009, 1], 1, (70, 55, 100), (50, 0, 0),
     "持续产出仙草"),
    (10, "境界", "daoHangPanel", ["200", "190"], [], [53, 2], 0, (80, 0, 0), (65, 0, 0), ""),
    (11, "仙泉", "xianQuanPanel", ["xianquan01"], list(range(41, 47)), [1010, 1], 1, (70, 60, 120), (50, 0, 0),
     "持续产出泉水"),
    (12, "符台", "luoqinghePanel", ["lqh_shuzuo"], [81], [1012, 1], 1, (80, 110, 100), (80, 0, -10),
     "罗清河在此募兵、开启屏障"),
    (13, "符咒术", "penPanel", ["pen01"], [81], [1015, 1], 0, (70, 25, 50), (40, -10, -40), "研习符咒，提升侍从战力"),
    (14, "仙灵术", "bookPanel", ["book01"], [81], [1016, 1], 0, (70, 25, 50), (40, 0, -25), "研习仙灵术，提升洞府产出"),
    (15, "秘境", "mysteryEntryPanel", ["mystery_home"], [], [1047, 1], 0, (70, 0, 0), (40, 10, -40), ""),
    (16, "神农鼎", "cangKuPanel", ["shennongding"], [31], [1014, 1], 1, (70, 70, 75), (40, 10, -20),
     "守护资源，被攻击时减少损失"),
    (17, "盘古铁", "tieJiangPuPanel", ["pangutie"], [21], [1013, 1], 1, (70, 0, 0), (40, 0, -40), "提升装备等级上限"),
]


def home_view():
    return [{"id": id, "name": name, "active_desc": desc, "widget": widget, "spine": spine, "pos1": [x1, y1],
             "scale1": s1, "pos2": [x2, y2], "scale2": s2, "is_can_upgrade": upgradable, "sub_buildings": subs,
             "funcid": func, "show_condition": [], "show_prebuilding": 0}
            for id, name, widget, spine, subs, func, upgradable, (s1, x1, y1), (s2, x2, y2), desc in HOME_VIEW]


def main():
    merge("SlgBuildLvConfig", "id", buildings())
    write(SCRIPT, "SlgBuildOpenConfig", openings(), "id, gate function, name, icon")
    write(SCRIPT, "SlgSoldierConfig", soldiers(), "soldier level, load, cost and attributes")
    write(SCRIPT, "SlgTechLvConfig", tech_rows(), "technology × 100 + level")
    write(SCRIPT, "HomeViewConfig", home_view(), "home scene entry by E_BUILDING")
    write(SCRIPT, "ConvergerConfig", convergers(), "slot, platform level, VIP level, gold to unlock")
    write(SCRIPT, "SlgTechTreeConfig", tree(), "tier; nodes [technology, lowest level, highest level] per tree")


if __name__ == "__main__":
    main()
