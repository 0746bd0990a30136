#!/usr/bin/env python3
"""Writes the attendants' tables and res/art/attendant_tables.art, and their rows of ItemConfig and SkillConfig."""
from functools import partial
from itertools import chain

import tables
from attendant_roster import (ATK, DEF, FIGURES, GROUPS, HP, MDF, MONSTER_CARDS, NEWCOMER_OFFSET, NEWCOMERS, RACES,
                              RARITIES, ROSTER)

RES = tables.RES
CURRENCY, FIGHT, BASE_ATTR, APTITUDE, ITEM, ATTENDANT = 1, 2, 4, 5, 7, 8
SILVER, SKILL_ID = 1, 105
TOP_LEVEL = 200
WASH_ITEM, SAFE_ITEM, SKIN, SKIN_ITEM = 32012, 10127, 21031, 121031
CHIPS_PER_CARD = 20
UNIVERSAL_CHIPS = {1: 10113, 2: 10114, 3: 10115}  # By rarity.

# ATK, DEF, MDF and HP at aptitude 90, and the growth of HP, by role.
ROLE_ATTRS = {1: (68, 36, 28, 130, 38), 2: (70, 26, 38, 124, 36), 3: (46, 57, 24, 160, 46), 4: (50, 36, 44, 150, 44),
              5: (66, 33, 33, 136, 40)}
ATLAS_AMOUNTS = {HP: (45, 55, 90, 170), ATK: (10, 20, 40, 50), DEF: (20, 35, 85, 105), MDF: (20, 35, 85, 105)}
GAIN_WAYS = {2101: [], 2102: [[8, 1, 5], [1035, 1, 4]], 2103: [[501, 1, 5]]}
OFFSETS = {2101: [-50, -80], 2103: [35, 0]}

# By breakthrough step.
QUALITIES = [1] + [2] * 3 + [3] * 4 + [4] * 5 + [5] * 5
DUE_LEVELS = [5, 35] + list(range(55, 200, 10)) + [TOP_LEVEL]
RANKS = [0, 0, 1300, 2100, 2300, 3100, 3300, 4100, 4300, 5100, 5300, 6100, 6300, 7100, 8100, 9100, 10100, 0]
CARDS = [0, 1, 2, 3, 4, 6, 6, 8, 8, 10, 10, 12, 12, 15, 15, 18, 20]
MATERIALS = [10, 25, 50, 40, 60, 80] + [60 + 20 * (step % 3) + 10 * (step // 3) for step in range(6, 17)]
SILVERS = [20000, 50000, 150000, 500000, 800000, 1200000] + [600000 * (step - 3) for step in range(6, 17)]
REBORN_COSTS = [0, 30, 50, 80, 100] + [20 * (step + 1) for step in range(5, 18)]
SKILL_STEPS = [0, 1, 4, 8, 13]

MATERIAL_GRADES = ["", "百年", "千年", "万年", "太古", "鸿蒙"]
# Two for each race, for the first, second and third step of a grade: name, icon, colour.
MATERIAL_KINDS = [
    "灵狐草 herb leaf|青丘露 drop jade|魔焰砂 ore cinnabar|玄铁角 fang steel|幽冥花 lotus violet|忘川水 vial azure|"
    "奇纹石 ore amber|怪木枝 timber wood",
    "月华芝 lingzhi jade|翠羽 feather jade|赤炎晶 crystals cinnabar|魔纹绸 silk violet|引魂香 incense violet|"
    "寒玉 jade_disc azure|地脉参 ginseng amber|雷纹卵 egg gold",
    "妖灵珠 pearl jade|万妖符 charm leaf|魔心火 flame cinnabar|天魔印 seal cinnabar|鬼王令 token violet|"
    "照魂镜 mirror azure|山海图 map amber|混元晶 gem gold",
]


def card_of(a):
    return 10000 + a.id


def chip_id(attendant_id):
    """The item id of an attendant's shards."""
    return 12000 + attendant_id


def chip_of(a):
    return chip_id(a.id)


def skill_of(a, level):
    return a.id * 100 + 10 * (level - 1)


def material(step, kind):
    return 17000 + step % 3 * 100 + step // 3 * 10 + kind


def gain_ways(a):
    return GAIN_WAYS.get(a.id, [[8, 1, 5], [94, 0, 4]] if a.gradation < 4 else [[8, 1, 5], [1035, 1, 4]])


def figure_fields(tid, name, pinyin, skeleton=None):
    return {"id": tid, "name": name, "pinyin": pinyin, "icon": skeleton or tid, "icon2": skeleton or tid,
            "spine_ani": skeleton or tid, "default_skin": tid, "orientation": 1}


def attribute_fields(role, aptitude, leaning=0):
    attack, defence, magic_defence, life, life_growth = (round(n * aptitude / 90) for n in ROLE_ATTRS[role])
    shared = [(ATK, attack + leaning), (DEF, defence - leaning), (MDF, magic_defence - leaning)]
    return {"aptitude": aptitude, "base_attr": [[FIGHT, *pair] for pair in shared + [(HP, life)]],
            "apti_attr": [[APTITUDE, *pair] for pair in shared + [(HP, life_growth)]]}


def base_rows():
    for figure in FIGURES:
        yield figure_fields(*figure) | attribute_fields(1, 80) | {"rarity": 1}
    for tid, name, pinyin in MONSTER_CARDS:
        yield figure_fields(tid, name, pinyin) | attribute_fields(1, 80) | {"rarity": 1, "gradation": 1}
    for a in ROSTER:
        top = a.gradation == 4 and a.rarity == 3
        price = [10209, 40] if top else [[10206, 20], [10207, 30], [10208, 80]][a.rarity - 1]
        aptitude = 60 + 10 * (a.gradation + a.rarity)
        yield figure_fields(a.id, a.name, a.pinyin) | attribute_fields(a.role, aptitude, (a.id - 2099) % 5 - 2) | {
            "ex_name": list(RARITIES)[a.rarity - 1], "type": a.role, "inner_pellet_type": a.race, "race": a.race,
            "skill": skill_of(a, 1), "orientation": int(a.id > 2102), "sound_normal": a.id * 100 + 1,
            "sound_battle": a.id * 100 + 2, "sound_die": a.id * 100 + 3, "can_recruit": 1,
            "recruit_cost": [[ITEM, *price]], "card_param": [card_of(a), [120, 240, 400][a.rarity - 1]],
            "chip_id": chip_of(a), "aptitude_id": a.id + 22000, "gain_type": gain_ways(a), "gradation": a.gradation,
            "skin_list": [SKIN] if a.id == SKIN // 10 else [], "add_avator": a.id + 80000, "add_bust": a.id,
            "star_cost": [2, 5, 10, 15, 20, 30], "rarity": a.rarity, "bg": a.rarity,
            "gain_scale": 0.9 if a.id == 2101 else 1, "gain_offset": OFFSETS.get(a.id, [0, 0])}


def newcomers():
    """Each newcomer with the roster attendant it is and the skill it comes with."""
    by_id = {a.id: a for a in ROSTER}
    for tid, breach in NEWCOMERS:
        a = by_id[tid - NEWCOMER_OFFSET]
        yield tid, breach, a, (tid - NEWCOMER_OFFSET) * 1000


def newcomer_rows():
    for tid, breach, a, skill in newcomers():
        yield figure_fields(tid, a.name, a.pinyin, a.id) | attribute_fields(a.role, 60 + 10 * (a.gradation + a.rarity)) | {
            "ex_name": list(RARITIES)[a.rarity - 1], "type": a.role, "race": a.race, "skill": skill,
            "default_skin": a.id, "orientation": int(a.id > 2102), "sound_normal": a.id * 100 + 1,
            "sound_battle": a.id * 100 + 2, "sound_die": a.id * 100 + 3, "rarity": a.rarity, "bg": a.rarity}


def talents(a, step):
    if step in SKILL_STEPS[1:]:
        return [[BASE_ATTR, SKILL_ID, skill_of(a, SKILL_STEPS.index(step) + 1)]]
    if step % 3 == 0:
        return []
    strength = DEF if a.role == 3 else MDF if a.role == 4 else ATK
    if step == 2:
        return [[FIGHT, strength, 100], [FIGHT, HP, 300]]
    return [[FIGHT, HP, 200 * step]] if step % 3 == 2 else [[FIGHT, strength, 50 * step]]


def breach_price(a, step):
    if step == len(CARDS):
        return []
    items = [[ITEM, material(step, 2 * a.race - n), MATERIALS[step]] for n in (1, 0)]
    cards = [[ITEM, card_of(a), CARDS[step]]] if CARDS[step] else []
    return items + cards + [[CURRENCY, SILVER, SILVERS[step]]]


def breach_rows():
    for a in ROSTER:
        for step, quality in enumerate(QUALITIES):
            plus = step - QUALITIES.index(quality)
            yield [a.id * 100 + step, a.name + (f"+{plus}" if plus else ""), quality, DUE_LEVELS[step],
                   100 + 100 * (step // 3), 100 if step and step % 3 == 0 else 0, 1500 * step, 0, RANKS[step],
                   breach_price(a, step), talents(a, step), a.id, step, REBORN_COSTS[step]]


def monster_card_breach_rows():
    """The first step of each exploration monster's card, which names it."""
    for tid, name, _ in MONSTER_CARDS:
        yield [tid * 100, name, 1, DUE_LEVELS[0], 100, 0, 0, 0, RANKS[0], [], [], tid, 0, 0]


def newcomer_breach_rows():
    """The one step at which each newcomer fights, named and coloured as its roster attendant is there."""
    for tid, breach, a, _ in newcomers():
        quality = QUALITIES[breach]
        plus = breach - QUALITIES.index(quality)
        yield [tid * 100 + breach, a.name + (f"+{plus}" if plus else ""), quality, DUE_LEVELS[breach],
               100 + 100 * (breach // 3), 0, 1500 * breach, 0, 0, [], [], tid, breach, 0]


def level_rows():
    early = [170, 210, 330, 530, 820, 1200, 1680, 2270, 2980, 3800, 5000, 6900, 9500, 12500, 16000, 20000, 25000, 31000,
             37000, 45000]
    total = 0
    for level in range(1, TOP_LEVEL + 1):
        total += early[level - 1] if level <= len(early) else 5000 * (level - 11)
        yield [level, total]


def sub_star_rows():
    gains = {ATK: (43, 6), HP: (151, 23), DEF: (65, 10), MDF: (65, 10)}
    totals = dict.fromkeys(gains, 0)
    for star in range(1, 7):
        for sub_star in range(11):
            added = []
            if sub_star:
                attr = list(gains)[(sub_star - 1) % 4]
                added = [[FIGHT, attr, gains[attr][0] + gains[attr][1] * (star - 1)]]
                totals[attr] += added[0][2]
            yield [star * 100 + sub_star, added, *totals.values()]


def group_rows():
    races = [(f"{name}族侍从", lambda a, race=race: a.race == race) for name, race in RACES.items()]
    for number, (name, members) in enumerate(races + GROUPS, 1):
        tids = [a.id for a in ROSTER if members(a)] if callable(members) else [int(tid) for tid in members.split()]
        yield [number, number, name, tids]


def pellet_rows():
    cycle = [(ATK, 50), (DEF, 50), (MDF, 50), (HP, 175)]
    for race in RACES.values():
        for hole in range(1, TOP_LEVEL // 2 + 1):
            attr, amount = cycle[(hole + race - 2) % 4]
            yield [race * 1000 + hole, [FIGHT, attr, amount * (1 + (hole - 1) // 20)], 10, [[ITEM, WASH_ITEM, 1]],
                   [[ITEM, SAFE_ITEM, 1]]]


def skin_rows():
    for tid, _, _, *skeleton in FIGURES:
        yield [tid, 0, *(skeleton or [tid]), tid]
    yield from ([tid, 0, tid, tid] for tid, _, _ in MONSTER_CARDS)
    yield from ([a.id, 0, a.id, a.id] for a in ROSTER)
    yield [SKIN, SKIN_ITEM, SKIN, SKIN // 10]


def materials():
    """(item id, name, grade, race, icon, colour)"""
    for step in range(len(CARDS)):
        for kind, entry in enumerate(MATERIAL_KINDS[step % 3].split("|"), 1):
            name, icon, hue = entry.split()
            yield material(step, kind), MATERIAL_GRADES[step // 3] + name, step // 3, (kind + 1) // 2, icon, hue


def item(tid, name, desc, kind, colour, page, ways, **more):
    return {"tid": tid, "name": name, "desc": desc, "type": kind, "color": colour, "icon": tid, "page": page,
            "sort": tid, "gain_type": ways} | more


def item_rows():
    for a in ROSTER:
        ways = gain_ways(a) or [[94, 0, 4]]
        yield item(card_of(a), a.name, f"侍从{a.name}的卡牌。首张可得到该侍从，其余用于突破", 3, a.rarity + 2, 1, ways,
                   subtype=2, effect_param=[[ATTENDANT, a.id, 1]], related_tool=[chip_of(a)])
        yield item(chip_of(a), f"{a.name}碎片", f"集齐{CHIPS_PER_CARD}个可合成一张{a.name}卡牌", 3, a.rarity + 2, 1, ways,
                   subtype=3, use_in_bag=1, usebatch=2, show_merge=1,
                   chip_compose=[[ITEM, card_of(a), 1], CHIPS_PER_CARD], related_tool=[UNIVERSAL_CHIPS[a.rarity]])
    for tid, name, grade, race, _, _ in materials():
        yield item(tid, name, f"{list(RACES)[race - 1]}族侍从突破所需的材料", 2, min(grade + 2, 6), 2, [[12, 0, 5], [23, 0, 3]])
    for number, grade in enumerate(["下品", "中品", "上品", "极品"]):
        yield item(10206 + number, f"{grade}残卷", "记有侍从真名的残卷，可在结界中招募侍从", 4, number + 3, 3, [[8, 1, 5]])
    yield item(WASH_ITEM, "淬炼丹", "淬炼侍从的一颗内丹，重新决定它的品质", 4, 3, 2, [[12, 0, 5], [23, 0, 4]])
    yield item(SAFE_ITEM, "护丹符", "淬炼的结果变差时，保住原来的内丹", 4, 4, 2, [[23, 0, 5]])
    yield item(SKIN_ITEM, "傒囊·踏雪", "解锁傒囊的皮肤“踏雪”", 10, 5, 1, [[23, 0, 5]], use_in_bag=1, precious=1)


def attendant_things():
    """An attendant given as a reward is named and shown by its card, at kind 8 x 1000 + its id."""
    for a in ROSTER:
        yield {"id": ATTENDANT * 1000 + a.id, "name": a.name, "desc": f"侍从{a.name}，招募后可上阵", "quality": a.rarity + 2,
               "icon": card_of(a), "big_icon": card_of(a)}


def skill_rows():
    texts = {1: "对敌方造成{0}%物理伤害", 2: "对敌方造成{0}%法术伤害", 3: "为己方加上护盾，可吸收相当于攻击{0}%的伤害",
             4: "为己方恢复相当于攻击{0}%的生命", 5: "对敌方造成{1}%物理伤害和{1}%法术伤害"}
    for a in ROSTER:
        for level in range(1, len(SKILL_STEPS) + 1):
            percent = 100 + 20 * level + 10 * a.rarity
            yield {"id": skill_of(a, level), "lv": level, "name": a.skill,
                   "desc": texts[a.role].format(percent, percent // 2), "icon": a.id,
                   "show_type": {1: 1, 2: 2, 5: 1}.get(a.role, 3), "damage_type": 2 if a.role in (2, 4) else 1,
                   "skill_show": skill_of(a, 1), "skill_id": a.id, "quality": level}


def newcomer_skill_rows():
    """A newcomer's skill is its roster attendant's at the step it comes in at, and plays the same way."""
    skills = {row["id"]: row for row in skill_rows()}
    for tid, breach, a, skill in newcomers():
        step = max(s for s in SKILL_STEPS if s <= breach)
        yield skills[skill_of(a, SKILL_STEPS.index(step) + 1)] | {"id": skill}


def art_tables():
    def table(header, rows):
        return [f"\n@table {header}"] + ["  " + " ".join(map(str, row)) for row in rows]

    ornaments = [("none", "none"), ("none", "grade2"), ("ring_of_light", "grade3"), ("ring_of_light", "grade4"),
                 ("aura", "grade5"), ("aura", "grade6")]
    return (["# Written by tools/content/attendants.py; attendant.art has the recipes that use these tables."]
            + table("attendant_cards who", ((card_of(a), a.id) for a in ROSTER))
            + table("attendant_chips who", ((chip_of(a), a.id) for a in ROSTER))
            + table("attendant_traits of c key", ((a.id, a.icon, a.hue, 60 + a.id * 7 % 17) for a in ROSTER))
            + table("goods of c back front", ((m[0], m[4], m[5], *ornaments[m[2]]) for m in materials())))


merge = tables.merge
write = partial(tables.write, "attendants.py")


if __name__ == "__main__":
    write("BaseAttendantConfig", chain(base_rows(), newcomer_rows()))
    write("BreachConfig", chain(breach_rows(), newcomer_breach_rows(), monster_card_breach_rows()), "id, name, quality, att_lv, soldier_param, soldier_add, value, notice, "
          "dh_limit, consume, ex_value, att_id, breach_lv, reborn_cost")
    write("ExpAttendantConfig", level_rows(), "lv, exp")
    write("AttendantSubStarConfig", sub_star_rows(), "id, add_attr, ack_accu, hp_accu, p_def_accu, m_def_accu")
    write("AttendantTypeConfig", group_rows(), "id, type, type_name, att_list")
    write("AttInnerPelletConfig", pellet_rows(), "id, attr, cost_gold, cost_pellet, cost_safe")
    write("AttendantSkinConfig", skin_rows(), "id, tool_tid, spine_path, att_id")
    write("AttAtlasConfig", ([a.id, [[FIGHT, a.atlas, ATLAS_AMOUNTS[a.atlas][a.gradation - 1]]]] for a in ROSTER),
          "id, attrs")
    merge("ItemConfig", "tid", item_rows())
    merge("AttrTransConfig", "id", attendant_things())
    merge("SkillConfig", "id", chain(skill_rows(), newcomer_skill_rows()))
    (RES / "art" / "attendant_tables.art").write_text("\n".join(art_tables()) + "\n", encoding="utf-8")
