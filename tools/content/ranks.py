#!/usr/bin/env python3
"""Writes res/config/DhConfig.jsonl, the cultivation ranks, and res/config/ExpPlayerConfig.jsonl."""
import json

from tables import CONFIG

# Name, colour tier, and the themes of its five chapters.
STAGES = [
    ("御灵士", 2, "门派：同道中人 大荒：初出洞府 法宝：灵物认主 斗法：以武会友 符咒：纸上乾坤"),
    ("御灵师", 3, "巨木之林 奈何桥畔 幽冥魂火 藏宝洞天 天梯论剑"),
    ("大御灵师", 3, "东海听潮 龙宫借宝 火焰山下 流沙古道 月宫桂影"),
    ("灵尊", 4, "蓬莱寻仙 方丈问道 瀛洲采药 岱舆沉浮 昆仑玉虚"),
    ("灵王", 4, "北冥有鱼 南山有凤 西荒落日 东极扶桑 中州鼎定"),
    ("灵皇", 5, "不周山倾 弱水三千 归墟之眼 建木通天 天门初开"),
    ("灵圣", 5, "瑶池夜宴 银汉迢迢 北斗七星 雷泽惊蛰 九霄云路"),
    ("地仙", 6, "山河社稷 五岳真形 地脉龙吟 息壤生生 厚德载物"),
    ("天仙", 6, "三十三天 太虚幻境 周天星斗 紫霄听道 斩却三尸"),
    ("金仙", 7, "混沌初分 鸿蒙紫气 造化玉碟 炼石补天 大道归一"),
]
# The cultivation experience at which each rank is reached.
THRESHOLDS = [
    1, 100, 600, 1400, 2300, 3500, 5500, 9500, 18100, 40100, 64100, 89100, 127100, 165100, 203100, 257100, 313100,
    371100, 431100, 493100, 571100, 651100, 735100, 821100, 911100, 1009100, 1111100, 1219100, 1331100, 1447100,
    1567100, 1693100, 1825100, 1961100, 2103100, 2251100, 2405100, 2565100, 2731100, 2903100, 3083100, 3269100,
    3461100, 3661100, 3869100, 4085100, 4307100, 4537100, 4777100, 5025100, 5281100, 5545100, 5819100,
]
# The attendants that each rank unlocks for recruiting.
RECRUITS = {300: [2210], 1100: [2108, 2110, 2111], 1300: [2101, 2102, 2105], 2100: [2208, 2211, 2305],
            2300: [2201, 2202, 2209], 3100: [2302, 2303, 2304], 4100: [2301, 2308, 2501],
            5100: [2409, 2410, 2406], 6100: [2401, 2402, 2408]}
PREVIEWS = {100: [1], 200: [1], 300: [3], 1100: [2, 4], 1200: [5, 17], 1300: [13, 20], 1400: [6, 15], 1500: [7, 9],
            2100: [8, 10], 2200: [11, 14], 2300: [12, 16]}


def ladder():
    """(id, name, colour tier, number of the name's picture, chapter theme), ascending."""
    yield 100, "未入门", 1, 1, "女娲石之危"
    yield 200, "御灵学徒1星", 1, 2, "洞府：修行的根基"
    yield 300, "御灵学徒2星", 1, 2, "侍从：战力的关键"
    for stage, (name, tier, themes) in enumerate(STAGES, 1):
        for star, theme in enumerate(themes.split(), 1):
            yield stage * 1000 + star * 100, f"{name}{star}星", tier, stage + 2, theme


def rise_animations(rank, picture):
    if rank == 100:
        return []
    if rank == 200 or rank % 1000 == 100:
        return [f"born{picture}", f"idle{picture}", f"trigger_act{picture}"]
    return [f"trigger_act_x{picture}"]


def ranks():
    steps = list(ladder())
    total = 0
    for index, (rank, name, tier, picture, theme) in enumerate(steps):
        stage = rank // 1000
        gain = 1 + stage
        total += gain
        lines = [[8, f"生命+{200 * gain}、攻击+{50 * gain}"], [8, f"防御+{50 * gain}、先攻值+{20 * gain}"]]
        worship = [[1, 1, 50000 + 10000 * index]] if index else []
        # A new stage also wants attendants of some level.
        ex_cdn, ex_cdn_des = [], ""
        if stage and rank % 1000 == 100:
            level, count = 10 * stage, min(2 + stage // 2, 5)
            ex_cdn, ex_cdn_des = [[104, level, count]], f"需要{count}个侍从达到{level}级"
        if stage and rank % 1000 == 100:
            worship.append([1, 0, 100 * stage])
        yield {
            "id": rank, "next_id": steps[index + 1][0] if index + 1 < len(steps) else 0, "name": name,
            "quality": tier, "name_res": f"font_zjm_rw_{picture}", "name_res2": f"res_act{picture}",
            "name_res3": rise_animations(rank, picture), "chapters_name": f"第{index + 1}章", "chapters_desc": theme,
            "need_culti": 2000 + 1000 * stage, "up_cdn": [[6, 104, THRESHOLDS[index]]], "ex_cdn": ex_cdn,
            "ex_cdn_des": ex_cdn_des, "worship": worship,
            "func_list": lines, "func_list2": lines, "att_recruit": RECRUITS.get(rank, []),
            "yuling_accu": [[race, 100 * stage] for race in range(1, 5)],
            "shop_silver": 39100 + 6500 * stage, "shop_seyen": 64600 + 10800 * stage,
            "sys_open_preview": PREVIEWS.get(rank, []),
            "attr_accu": [[2, 0, 200 * total], [2, 1, 50 * total], [2, 2, 50 * total], [2, 3, 50 * total],
                          [2, 4, 20 * total]],
        }


def levels():
    first = [300, 700, 1300, 2100, 3200, 4600, 6300, 8400, 10800, 13600]
    for level in range(1, 61):
        yield {
            "lv": level, "exp": first[level - 1] if level <= len(first) else 136 * level * level,
            "mana_exp": 10 + level, "mana_seyen": 100 + 10 * level, "shop_seyen": 6000 + 600 * level,
            "shop_silver": 4000 + 400 * level, "upper_hand": 10 * level,
            "attr": [[2, 0, 30 * level], [2, 1, 10 * level], [2, 2, 10 * level], [2, 3, 10 * level]],
        }


def write(table, rows):
    lines = ["// Written by tools/content/ranks.py."] + [json.dumps(row, ensure_ascii=False) for row in rows]
    (CONFIG / f"{table}.jsonl").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    write("DhConfig", ranks())
    write("ExpPlayerConfig", levels())
