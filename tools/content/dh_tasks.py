#!/usr/bin/env python3
"""Writes the cultivation tasks, boxes and feature previews: res/config/DhTaskConfig.jsonl, DhTaskAwardConfig.jsonl
and DhSysOpenPreviewConfig.jsonl."""
import json

from ranks import THRESHOLDS, ladder

from tables import CONFIG
DH = [6, 104]
COMMON = {"desc": "通关女娲", "icon": "uires/icon/dh_award/1.png", "dh_max": 10500, "stat_type": 2, "pre_id": 0,
          "is_enable": 1}

# The chapters of the first two ranks, as they stand.
FIRST_CHAPTERS = [
    (100101, 100, "通关女娲秘境(上)", 167, [6, 1], 100, [1047, 6]),
    (100201, 200, "建设洞府，激活神木", 116, [51, 1], 50, [28, 0]),
    (100202, 200, "收取3个神木将女娲石升至2级", 116, [11, 2], 100, [1007, 0]),
    (100203, 200, "将任意侍从升到6级", 8, [0, 0, 0, 0, 6, 1], 100, [3002, 0]),
    (100204, 200, "聚灵台升至2级，提高侍从等级上限", 116, [91, 2], 100, [3001, 0]),
    (100205, 200, "神木升至2级，提高产量", 116, [51, 2], 50, [28, 0]),
    (100206, 200, "通关女娲秘境(下)", 167, [7, 1], 100, [3005, 0]),
]

# Every day, from the first rank on: (name, event, value, cultivation experience, jump).
DAILIES = [
    ("使用1次道具", 201, [1], 150, [5, 0]),
    ("侍从升级1次", 202, [1], 100, [3002, 0]),
    ("战斗胜利3次", 203, [3], 100, [12, 0]),
]

# Once, from their rank on: (rank, name, event, value, cultivation experience, jump).
CHALLENGES = [
    (200, "拥有3个10级侍从", 8, [0, 0, 0, 0, 10, 3], 200, [3002, 0]),
    (300, "战斗胜利30次", 203, [30], 300, [12, 0]),
    (300, "参与%s", 148, [1], 300, [1018, 0]),
    (1100, "拥有5个20级侍从", 8, [0, 0, 0, 0, 20, 5], 500, [3002, 0]),
]


def task(task_id, kind, rank, name, event, value, dh, goto):
    return {"id": task_id, "type": kind, "name": name, "dh_limit": rank, "event": event, "value": value,
            "award": [DH + [dh]], "Goto": goto, **COMMON}


def chapter(index, rank):
    """Four tasks that together give what the next rank demands."""
    gap = THRESHOLDS[index + 1] - THRESHOLDS[index]
    level = 6 + 2 * index
    shares = [gap // 4] * 3 + [gap - 3 * (gap // 4)]
    parts = [
        (f"将任意侍从升到{level}级", 8, [0, 0, 0, 0, level, 1], [3002, 0]),
        (f"侍从升级{index}次", 202, [index], [3002, 0]),
        (f"战斗胜利{index + 2}次", 203, [index + 2], [12, 0]),
        (f"使用{index}次道具", 201, [index], [5, 0]),
    ]
    for number, ((name, event, value, goto), dh) in enumerate(zip(parts, shares), 1):
        yield task(100000 + rank + number, 1, rank, name, event, value, dh, goto)


def tasks():
    for row in FIRST_CHAPTERS:
        yield task(row[0], 1, *row[1:])
    steps = [rank for rank, *_ in ladder()]
    for index, rank in enumerate(steps[:-1]):
        if rank > 200:
            yield from chapter(index, rank)
    for number, (name, event, value, dh, goto) in enumerate(DAILIES, 1):
        yield task(200000 + number, 2, 100, name, event, value, dh, goto)
    for number, (rank, name, event, value, dh, goto) in enumerate(CHALLENGES, 1):
        yield task(300000 + number, 3, rank, name, event, value, dh, goto)


# A box for every rank's threshold past the first, and a last one beyond the top rank's.
BOX_THRESHOLDS = THRESHOLDS[1:] + [6103100]
FIXED_BOXES = {
    1: [[7, 10207, 30], [1, 1, 20000], [7, 17002, 10], [7, 10250, 1], [7, 10212, 5]],
    2: [[7, 10250, 1], [1, 1, 20000], [1, 2, 2000]],
    7: [[7, 10212, 15], [20, 1, 20000], [20, 2, 20000]],
    8: [[17, 180241, 1], [1, 1, 15000], [1, 2, 15000]],
    53: [[17, 181054, 1], [1, 1, 80000], [1, 2, 80000]],
}
EQUIPMENT = [180254, 180324, 180344, 180414, 180434, 180454, 180524, 180544, 180614, 180634, 180654, 180724, 180744,
             180814, 180834, 180854, 180924, 180944, 181014, 181034]


def boxes():
    for box, need in enumerate(BOX_THRESHOLDS, 1):
        award = FIXED_BOXES.get(box)
        if award is None and box < 8:
            award = [[7, 10250, 1], [7, 10212, 5 * box], [1, 1, 20000 + 2000 * box], [1, 2, 2000 * box]]
        elif award is None:
            amount = 15000 + (80000 - 15000) * (box - 8) // 45
            leads = [[17, EQUIPMENT[(box // 4) % len(EQUIPMENT)], 1], [1, 0, 50], [1, 12, 1000], [1, 13, 1000]]
            award = [leads[box % 4], [1, 1, amount], [1, 2, amount]]
        yield {"id": box, "need_dh": need, "award": award}


PREVIEWS = [
    (1, 8, 1, [7, 10209, 100], "", ""),
    (2, 9, 2, None, "uires/icon/task/31.png", "攻略交流，协同作战"),
    (3, 12, 3, None, "uires/icon/task/1.png", "修仙挂机，掉落大量装备、侍从突破材料"),
    (4, 22, 5, [1, 4, 100], "", ""),
    (5, 45, 5, None, "uires/icon/activity/4.png", "上阵第4个侍从，战力飙升"),
    (6, 46, 7, None, "uires/icon/activity/4.png", "上阵第5个侍从，战力飙升"),
    (7, 64, 11, None, "uires/icon/activity/4.png", "上阵主法宝，战力飞升，法宝大招掌控全场！"),
    (8, 66, 9, [1, 6, 100], "", ""),
    (9, 67, 8, [7, 10250, 100], "", ""),
    (10, 75, 9, [6, 104, 100], "", ""),
    (11, 86, 10, [1, 6, 100], "", ""),
    (12, 88, 12, None, "uires/icon/activity/4.png", "学习技能，战力飞涨"),
    (13, 91, 7, None, "uires/icon/activity/4.png", "穿戴极品装备，阵位属性大幅提升"),
    (14, 92, 11, [7, 10101, 100], "", ""),
    (15, 94, 6, None, "uires/icon/goods/10099.png", "消耗魂火获取大量侍从卡牌和碎片"),
    (16, 98, 13, [1, 13, 100], "", ""),
    (17, 1012, 4, None, "uires/icon/task/50.png", "学习符咒术，属性大涨"),
    (18, 1013, 8, None, "uires/icon/task/26.png", "精炼装备，大幅提升装备属性"),
    (19, 1018, 7, None, "uires/icon/task/56.png", "掠夺资源，以战养战"),
    (20, 2001, 6, None, "uires/icon/task/54.png", "丰富玩法尽在大荒！奖励多多，趣味多多！"),
    (21, 402, 13, None, "uires/icon/activity/4.png", "上阵副法宝，战力飞升，被动技能全场生效！"),
    (22, 403, 14, None, "uires/icon/activity/4.png", "上阵副法宝，属性大涨，被动技能全场生效！"),
]


def previews():
    for row_id, func_id, order, drop, icon, tips in PREVIEWS:
        yield {"id": row_id, "func_id": func_id, "order": order, "drop_res": [drop] if drop else [],
               "show_icon": icon, "show_tips": tips}


def write(table, rows):
    lines = ["// Written by tools/content/dh_tasks.py."] + [json.dumps(row, ensure_ascii=False) for row in rows]
    (CONFIG / f"{table}.jsonl").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    write("DhTaskConfig", tasks())
    write("DhTaskAwardConfig", boxes())
    write("DhSysOpenPreviewConfig", previews())
