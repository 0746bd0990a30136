#!/usr/bin/env python3
"""Writes the equipment tables."""
import json

from tables import CONFIG

STEPS = ["兽皮", "青藤", "玄铁", "赤铜", "寒玉", "紫金", "星纹", "云霞", "太虚", "混元"]
# Name, attribute code, attribute name.
SLOTS = [("护腕", 1, "攻击"), ("铠甲", 2, "物防"), ("裤", 3, "法防"), ("长靴", 0, "生命")]
# By colour, at the first step: (base value, ten-thousandths for each level).
ARMS = [(15, 2467), (22, 1682), (32, 1300), (45, 1100), (64, 1000)]
BOOTS = [(62, 2387), (92, 1609), (134, 1300), (188, 1100), (268, 1000)]
FIRST_COSTS = [375, 450, 525, 750, 1125, 1500, 2250, 3750, 6000, 7500, 9000, 11250, 15000, 18750, 22500, 26250, 27318, 28430]
HIGHEST_LEVEL = 100
GOD = 5


def tid(step, color, slot):
    return 180000 + step * 100 + color * 10 + slot


def pieces():
    for step, material in enumerate(STEPS, 1):
        for color in range(1, GOD + 1):
            for slot, (kind, attribute, attribute_name) in enumerate(SLOTS, 1):
                value, per_level = (BOOTS if slot == 4 else ARMS)[color - 1]
                value = value * (step + 1) // 2
                god = color == GOD
                god_value = 20 * step * step if god else 0
                yield dict(tid=tid(step, color, slot), name=("神·" if god else "") + material + kind,
                           desc=f"{attribute_name}+{value}", icon=tid(1, color, slot), pos=slot, color=color, step=step,
                           base_attr=[[2, attribute, value]], per_attr=per_level,
                           decom_value=[[7, 10126, god_value]] if god else [[1, 1, 800 * color * step]],
                           god_recommend=tid(step, GOD, slot), god_value=god_value, effect_ani=5 if god else 0)


def levels():
    for slot in range(1, len(SLOTS) + 1):
        cost = total = 0
        for level in range(1, HIGHEST_LEVEL + 1):
            cost = FIRST_COSTS[level - 1] if level <= len(FIRST_COSTS) else round(cost * 1.04)
            total += cost
            yield dict(id=slot * 1000 + level, refine_cost=[[1, 1, cost]], refine_return=[[1, 1, total]])


for table, rows in (("EquipmentConfig", pieces()), ("EquipmentLvConfig", levels())):
    with open(CONFIG / f"{table}.jsonl", "w", encoding="utf-8") as file:
        file.writelines(json.dumps(row, ensure_ascii=False) + "\n" for row in rows)
