#!/usr/bin/env python3
"""Writes the side dungeons' tables: PveEntryConfig, DailyDungeonConfig and MkMonsterDupConfig; adds their sections to
DungeonConfig (replacing the rows of the daily groups and the monster floors there), their opponents to MonsterConfig
and their models to ModelCfg."""
import json

from tables import CONFIG, merge
DAILY, MONSTER_DUP = 5, 7

ENTRIES = [
    # id, order, System_id, img_right, name, award_desc, name_word, word colour, outline colour, bg, picture
    (12, 1, 1034, 1, "五谷丰登", "抢夺珍稀矿 最高20倍采集速度", "font_ll12", "fff4c8", "5a3a12", 1201, 1202),
    (11, 2, 1033, 0, "寻访问道", "寻访侍从 获珍稀侍从卡、碎片", "font_ll11", "e8fff4", "1f4a40", 1101, 1102),
    (13, 3, 2018, 1, "魔魂入侵", "巧用策略协防 获大量贡献", "font_ll13", "ffe4dc", "5c1c14", 1301, 1302),
    (4, 4, 86, 0, "阴兵借道", "巧借阴兵闯关 获海量魂火", "font_ll14", "e4ecff", "20264a", 401, 402),
    (6, 5, 92, 1, "藏宝洞天", "高难度探险 获法宝材料", "font_ll16", "fff0d4", "4a2e10", 601, 602),
]

# Group, type, order, name, what fights there, its race (six-path) or its monsters' models (three-realm), first
# section, background, icon.
GROUPS = [
    (1001, 1, 1, "妖言惑众", "只允许上阵妖族侍从", 1, 301001, 1009, 1001),
    (1002, 1, 2, "群魔乱舞", "只允许上阵魔族侍从", 2, 302001, 1010, 1002),
    (1003, 1, 3, "百鬼夜行", "只允许上阵鬼族侍从", 3, 303001, 1011, 1003),
    (1004, 1, 4, "怪力乱神", "只允许上阵怪族侍从", 4, 304001, 1012, 1004),
    (2001, 2, 1, "天雷劫海", "怪物法术免疫，推荐物攻侍从", 0, 322001, 1006, 2001),
    (2002, 2, 2, "人间炼狱", "怪物物攻免疫，推荐法攻侍从", 0, 321001, 1007, 2002),
    (2006, 2, 3, "冥河渡厄", "怪物每回合回血，推荐爆发侍从", 0, 326001, 1008, 2006),
]
# The opponents' names by group, one for each difficulty.
FOES = {
    1001: ["花妖", "藤妖", "狐妖", "山魈", "树妖", "蛇妖", "蝶妖", "熊妖", "虎妖", "妖王"],
    1002: ["魔兵", "魔将", "血魔", "心魔", "影魔", "炎魔", "霜魔", "魔尊", "天魔", "魔君"],
    1003: ["游魂", "野鬼", "吊死鬼", "水鬼", "无常", "夜叉", "罗刹", "鬼将", "鬼王", "阎罗使"],
    1004: ["石怪", "泥怪", "骨怪", "沙怪", "铁怪", "火怪", "冰怪", "雷怪", "巨怪", "怪王"],
    2001: ["雷童", "雷卒", "雷将", "电母", "雷兽", "风伯", "雨师", "雷部天将", "雷公", "九天雷神"],
    2002: ["恶徒", "山贼", "刀客", "剑客", "狂僧", "邪道", "毒师", "血刀门主", "人屠", "炼狱魔尊"],
    2006: ["渡魂", "河伯", "冥鸦", "孟婆使", "黄泉卒", "摆渡人", "冥河蛟", "判官", "冥将", "冥河之主"],
}
# The main-line section that each difficulty waits for, and the cultivation rank (player value 103) asked of the last
# two.
GATES = [0, 0, 6, 10, 14, 20, 26, 32, 40, 50]
RANK_GATES = {9: 1300, 10: 1500}
THREE_REALM_MODELS = {2001: [2106, 2112, 2201], 2002: [2103, 2204, 101], 2006: [2112, 102, 103]}
SILVER, SEYEN, TOOL = (1, 1), (1, 2), 7
PILL, ORE, XINCHEN = 10003, 10101, (1, 12)

FLOORS = [
    # first_thru, show_award
    ([[7, 23001, 1], [7, 10101, 900], [1, 12, 200]], [[7, 10101, 420], [1, 12, 150]]),
    ([[1, 1, 2000], [7, 10101, 910], [1, 12, 202]], [[7, 10101, 425], [1, 12, 151]]),
    ([[1, 1, 2000], [7, 10101, 920], [1, 12, 204]], [[7, 10101, 429], [1, 12, 152]]),
    ([[1, 1, 2000], [7, 10101, 930], [1, 12, 206]], [[7, 10101, 434], [1, 12, 153]]),
    ([[7, 10284, 1], [7, 10101, 940], [1, 12, 208]], [[7, 10101, 439], [1, 12, 154]]),
    ([[1, 1, 2000], [7, 10101, 950], [1, 12, 210]], [[7, 10101, 443], [1, 12, 155]]),
    ([[1, 1, 2000], [7, 10101, 960], [1, 12, 212]], [[7, 10101, 448], [1, 12, 156]]),
    ([[1, 1, 2000], [7, 10101, 970], [1, 12, 214]], [[7, 10101, 453], [1, 12, 157]]),
    ([[1, 1, 2000], [7, 10101, 980], [1, 12, 216]], [[7, 10101, 457], [1, 12, 158]]),
]
FLOOR_FOES = ["守洞妖蟾", "赤鳞蛟", "金甲尸", "九头蛇", "千年树精", "玄冰蛛后", "焚天火鸦", "幽冥鬼车", "洞天古兽"]
FLOOR_MODELS = [2112, 2106, 103, 2201, 2204, 102, 2103, 101, 2112]


def rows_of(name):
    path = CONFIG / f"{name}.jsonl"
    rows, comments = [], []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("{"):
            rows.append(json.loads(line))
        elif line.strip():
            comments.append(line)
    return rows, comments


def write(name, rows, header):
    lines = [f"// {header}"] + [json.dumps(row, ensure_ascii=False) for row in rows]
    (CONFIG / f"{name}.jsonl").write_text("\n".join(lines) + "\n", encoding="utf-8")


def attendants_of(race):
    """The clan's attendants that a player can recruit; a scripted fight's newcomers are of a clan too, but no one's."""
    rows, _ = rows_of("BaseAttendantConfig")
    return [row["id"] for row in rows if row.get("race") == race and row.get("can_recruit")]


def skill_of(tid, skills):
    return tid * 100 if tid * 100 in skills else 210300


def entries():
    for eid, order, system, right, name, desc, word, colour, outline, bg, img in ENTRIES:
        yield {"id": eid, "name": name, "System_id": system, "name_word": word, "award_desc": desc,
               "word_color": colour, "outline_color": outline, "bg_res": bg, "img_right": right, "img_res": img,
               "order": order}


def groups():
    for gid, kind, order, name, desc, race, first, bg, icon in GROUPS:
        six_path = kind == 1
        yield {"id": gid, "type": kind, "name": name, "order": order, "limit": 1 if six_path else 0,
               "eff_att": attendants_of(race) if six_path else [], "dup_id_list": list(range(first, first + 10)),
               "attr_multi": 10000, "ex_award_rate": 500 if six_path else 1000, "ex_award_multi": 5000,
               "bg_res": bg, "img_res": icon, "award_desc": desc, "warning": desc if six_path else ""}


def daily_opponents(skills):
    for gid, kind, order, name, desc, race, first, bg, icon in GROUPS:
        models = attendants_of(race)[:10] if race else THREE_REALM_MODELS[gid]
        for k in range(10):
            model = models[k % len(models)]
            units = [models[(k + j) % len(models)] for j in range(min(5, 2 + k // 2))]
            yield first + k, {
                "id": first + k, "name": FOES[gid][k], "captain_ani": model, "icon": model, "spine_ani": model,
                "identity": 1 + k // 2, "is_boss": 1 if k == 9 else 0, "uphand": 40 + 6 * k, "restrain_id": 0,
                "battle_unit": [[tid, skill_of(tid, skills)] for tid in units], "talisman": [],
                "soldier": 3000 + 2400 * k, "lv": 10 + 6 * k}


def floor_opponents(skills):
    for k, (name, model) in enumerate(zip(FLOOR_FOES, FLOOR_MODELS)):
        yield 430001 + k, {
            "id": 430001 + k, "name": name, "captain_ani": model, "icon": model, "spine_ani": model,
            "identity": min(5, 2 + k // 2), "is_boss": 1, "uphand": 70 + 3 * k, "restrain_id": 0,
            "battle_unit": [[model, skill_of(model, skills)]], "talisman": [], "soldier": 12000 + 3000 * k,
            "lv": 40 + 4 * k}


def section(sid, name, kind, belong, monster, power, award, desc, bg, condition=(), dup_limit=0):
    return {"id": sid, "name": name, "type": kind, "chapter": 0, "condition": list(condition), "dup_limit": dup_limit,
            "mana_cost": 0, "desc": desc, "danmu": 0, "map_res": [str(bg), 170, 974], "monster_id": monster,
            "power": power, "commend_power": power, "award": award, "open_func_tips": "", "auto_back": 0,
            "belong": belong, "mon_type": 3 if power > 100000 else 1, "bat_help": [[1, 1, 20000]], "spec_order": 0}


def daily_sections():
    for gid, kind, order, name, desc, race, first, bg, icon in GROUPS:
        for k in range(10):
            power = round(8000 * 1.32 ** k)
            award = [[*SILVER, 3000 + 1500 * k], [TOOL, PILL, 2 + k]] if kind == 1 else \
                [[*SEYEN, 40 + 20 * k], [TOOL, ORE, 30 + 15 * k]]
            condition = [[6, 103, RANK_GATES[k + 1]]] if k + 1 in RANK_GATES else []
            yield section(first + k, f"{name}·{k + 1}", DAILY, gid, first + k, power, award, name, bg, condition,
                          GATES[k])


def floor_sections():
    for k, (first_thru, _) in enumerate(FLOORS):
        power = round(12000 * 1.25 ** k)
        yield section(430001 + k, f"藏宝·第{k + 1}洞天", MONSTER_DUP, 0, 430001 + k, power, first_thru, "藏宝洞天",
                      1005 + k % 3)


def floors():
    for k, (first_thru, show_award) in enumerate(FLOORS):
        floor = k + 1
        yield {"id": floor, "name": f"藏宝·第{floor}洞天", "dup_id": 430000 + floor,
               "drop_id": [4300000 + floor * 100 + 1, 4300000 + floor * 100 + 2], "first_thru": first_thru,
               "show_award": show_award}


def main():
    _, skill_rows = None, rows_of("SkillConfig")[0]
    skills = {row["id"] for row in skill_rows}
    write("PveEntryConfig", entries(), "The tiles of the combat-entry screen; written by tools/content/side_dungeons.py")
    write("DailyDungeonConfig", groups(), "The daily-dungeon groups; written by tools/content/side_dungeons.py")
    write("MkMonsterDupConfig", floors(), "The monster dungeon's floors; written by tools/content/side_dungeons.py")
    merge("DungeonConfig", "id", [*daily_sections(), *floor_sections()])
    opponents = dict(daily_opponents(skills)) | dict(floor_opponents(skills))
    merge("MonsterConfig", "id", opponents.values())
    models, _ = rows_of("ModelCfg")
    known = {row["id"] for row in models}
    wanted = sorted({row["spine_ani"] for row in opponents.values()} - known)
    merge("ModelCfg", "id", [{"id": model, "EM_shadow_x": 0.8, "EM_shadow_y": 0.8} for model in wanted])
    items, _ = rows_of("ItemConfig")
    if not any(row["tid"] == 10284 for row in items):
        merge("ItemConfig", "tid", [{"tid": 10284, "name": "星辰晶", "desc": "凝结星辰之力的晶石，用于法宝升星", "type": 4,
                                     "color": 4, "icon": 10284, "page": 2, "sort": 101, "gain_type": [[92, 0, 5]]}])


if __name__ == "__main__":
    main()
