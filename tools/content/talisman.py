#!/usr/bin/env python3
"""Writes the talisman tables, res/art/talisman_tables.art, and the talismans' rows of ItemConfig, SkillConfig and
SystemParamConfig. Run it from anywhere."""
from functools import partial
from pathlib import Path

import tables

RES = Path(__file__).resolve().parents[2] / "res"
FIGHT, TOOL, ASSETS = 2, 7, 1
HP, ATK, DEF, MDF, CRIT, DODGE, HIT = 0, 1, 2, 3, 5, 9, 11
GOLD, STARDUST = 0, 12

# By position: name, shape, colour, skill words. Qualities 1 to 5 in order.
ROSTER = {
    1: [("青铜古镜", "mirror", "bronze", "镜光", "照出破绽，对敌方单体造成攻击{p}%的伤害"),
        ("落魂钟", "bell", "jade", "钟鸣", "钟声摄魄，对敌方前排造成攻击{p}%的伤害"),
        ("番天印", "seal", "azure", "天印", "大印镇压，对敌方全体造成攻击{p}%的伤害"),
        ("玲珑宝塔", "tower", "violet", "塔镇", "宝塔镇妖，对敌方后排造成攻击{p}%的伤害并降低其怒气"),
        ("太极图", "taiji", "amber", "两仪", "太极流转，对敌方全体造成攻击{p}%的伤害并使其眩晕")],
    2: [("灵竹笛", "flute", "bronze", "清音", "笛声悠扬，为己方单体恢复攻击{p}%的生命"),
        ("芭蕉扇", "palm_fan", "jade", "风卷", "一扇生风，为己方前排恢复攻击{p}%的生命"),
        ("定风珠", "orb", "azure", "定风", "宝珠定风，为己方全体加上攻击{p}%的护盾"),
        ("乾坤鼎", "cauldron", "violet", "炼化", "鼎炉炼化，为己方全体恢复攻击{p}%的生命"),
        ("七星灯", "lamp", "amber", "续命", "七星续命，为己方全体恢复攻击{p}%的生命并提升防御")],
    3: [("拂尘", "whisk", "bronze", "拂尘", "拂去尘埃，提升己方单体{p}%的防御"),
        ("玉如意", "ruyi", "jade", "如意", "万事如意，提升己方前排{p}%的防御"),
        ("伏羲琴", "zither", "azure", "琴心", "琴音护心，提升己方全体{p}%的法防"),
        ("混元伞", "umbrella", "violet", "遮天", "巨伞遮天，为己方全体抵挡{p}%的伤害"),
        ("八卦炉", "furnace", "amber", "八卦", "八卦炉火，使敌方全体受到的伤害提高{p}%")],
}
POSITION_WORDS = {1: "主", 2: "辅", 3: "助"}
# The attribute that a position's strengthening gives, its second one, and the one its stars unlock.
POSITION_ATTRS = {1: (ATK, HP, CRIT, 40, 120), 2: (HP, ATK, DODGE, 300, 16), 3: (DEF, MDF, HIT, 30, 30)}
QUALITY_FACTOR = [1, 1.4, 2, 2.8, 4]
HUES = [0, 30, 200, 270, 40]
CAPS = [10, 20, 30, 40, 50, 80, 110, 140, 170, 200]
STAR_BASE = [1, 2, 4, 6, 8, 10, 20, 40, 80, 120]
SAME_TEMPLATE = {5: 1, 6: 2, 7: 2, 8: 2, 9: 3, 10: 4}
SOUL_CELLS = [0, 1, 2, 3, 3]
RESET_GOLD = [50, 50, 50, 80, 100]
SOULS = [("金魂", ATK), ("木魂", HP), ("水魂", MDF), ("火魂", ATK), ("土魂", DEF)]
SOUL_EXP = [1, 2, 6, 18, 54, 162, 243, 486, 972, 1944]
SOUL_VALUE = {HP: 60, ATK: 8, DEF: 6, MDF: 6}
MASTER_LEVELS = [(6, 1000, 500), (12, 2500, 1000), (18, 2500, 1500), (24, 4500, 2000), (30, 4500, 3000)]
STAR_ITEMS = {1: (10077, "主宝星辉"), 2: (10078, "辅宝星辉"), 3: (10079, "助宝星辉")}
SOUL_ITEMS = 10301


def tid(position, quality):
    return 6000 + position * 10 + quality


def talismans():
    for position, entries in ROSTER.items():
        for quality, (name, shape, hue, skill, words) in enumerate(entries, 1):
            yield position, quality, name, shape, hue, skill, words


def base_rows():
    for position, quality, name, shape, hue, _, words in talismans():
        t = tid(position, quality)
        yield dict(id=t, name=name, desc=f"{POSITION_WORDS[position]}法宝。" + words.format(p=100 + 20 * quality),
                   quality=quality, item_id=16000 + t - 6000, chip_id=18000 + t - 6000, pos=position,
                   is_master=0 if position == 1 else 1, color=HUES[quality - 1], bottom=1 if quality >= 4 else 0,
                   spine_ani=str(t), ex_spine_ani=str(t) if quality >= 3 else "",
                   decom_type=[ASSETS, STARDUST, 0], decom_value=[quality * 10 * star for star in range(1, 11)])


def attr_rows():
    for position, quality, *_ in talismans():
        main, second, _, value, _ = POSITION_ATTRS[position]
        factor = QUALITY_FACTOR[quality - 1]
        for level in range(0, 201):
            grown = factor * (1 + 0.08 * level)
            yield [tid(position, quality) * 1000 + level,
                   [[FIGHT, main, round(value * grown)], [FIGHT, second, round(value * 0.4 * grown)]]]


def ex_attr_rows():
    """What each star adds; the loader sums them."""
    for position, quality, *_ in talismans():
        main, _, unlocked, value, unlocked_value = POSITION_ATTRS[position]
        factor = QUALITY_FACTOR[quality - 1]
        for star in range(1, 11):
            attrs = [[FIGHT, main, round(value * factor * 0.5 * star)]]
            if star >= 3:
                attrs.append([FIGHT, unlocked, round(unlocked_value * factor * (2 if star == 3 else 0.5))])
            percent = {6: 300, 8: 200, 10: 500}.get(star)
            t = tid(position, quality)
            yield [t * 1000 + star, attrs, [[FIGHT, main, percent]] if percent else [],
                   t * 100 + (1 if star < 5 else 2 if star < 10 else 3)]


def star_rows():
    for position in ROSTER:
        for star in range(1, 11):
            cost = [[2, 1, SAME_TEMPLATE[star]]] if star in SAME_TEMPLATE else []
            yield [(position - 1) * 100 + star, CAPS[star - 1], CAPS[star - 1], STAR_BASE[star - 1], cost]


def quality_rows():
    for position in ROSTER:
        for quality in range(1, 6):
            yield [(position - 1) * 10 + quality, STAR_ITEMS[position][0], SOUL_CELLS[quality - 1],
                   [[ASSETS, GOLD, RESET_GOLD[quality - 1]]]]


def strengthen_rows():
    for quality in range(1, 6):
        for master in (0, 1):
            factor = (1 + 0.25 * (quality - 1)) * (1.5 if master else 1)
            for level in range(0, 200):
                yield [quality * 10000 + master * 1000 + level, round(9 * (level + 1) * (level + 2) * factor)]


def soul_type_rows():
    for soul, (name, _) in enumerate(SOULS, 1):
        yield [soul, name, 5 + soul, f"icon_qh{soul + 1:02d}", f"icon_qh{soul + 1:02d}_01"]


def soul_rows():
    for position in ROSTER:
        for soul, (_, attr) in enumerate(SOULS, 1):
            for cell in range(1, 4):
                for level in range(0, 11):
                    cost = [[TOOL, SOULS_ITEM(soul), SOUL_EXP[level] * cell]] if level < 10 else []
                    value = SOUL_VALUE[attr] * level * (1 + 0.5 * (position - 1))
                    yield [(position - 1) * 10000 + soul * 1000 + cell * 100 + level, cost, [[FIGHT, attr, value]],
                           f"{soul:02d}{max(level, 1):02d}", SOULS_ITEM(soul)]


def SOULS_ITEM(soul):
    return SOUL_ITEMS + soul - 1


def soul_master_rows():
    for position in ROSTER:
        for soul, (_, attr) in enumerate(SOULS, 1):
            for step, (least, page, strengthen) in enumerate(MASTER_LEVELS, 1):
                yield [(position - 1) * 1000 + soul * 100 + step, least, [[FIGHT, attr, SOUL_VALUE[attr] * 5 * step]],
                       page, strengthen, f"master_{soul}"]


def item_rows():
    for position, quality, name, *_ in talismans():
        t = tid(position, quality)
        ways = [[64, 0, 5], [101, 0, 4]] if quality <= 3 else [[64, 0, 5]]
        yield dict(tid=16000 + t - 6000, name=name, desc=f"法宝{name}的宝卡，使用后获得该法宝", type=3, color=quality,
                   icon=16000 + t - 6000, page=1, sort=16000 + t - 6000, subtype=10, use_in_bag=1,
                   effect_param=[[16, t, 1]], gain_type=ways)
        need = 10 * quality
        yield dict(tid=18000 + t - 6000, name=f"{name}碎片", desc=f"集齐{need}个可合成法宝{name}", type=3, color=quality,
                   icon=18000 + t - 6000, page=1, sort=18000 + t - 6000, subtype=11, use_in_bag=1, usebatch=2,
                   show_merge=1, chip_compose=[[TOOL, 16000 + t - 6000, 1], need], gain_type=ways)
        yield dict(tid=19000 + t - 6000, name=f"{name}器灵", desc=f"法宝{name}的器灵，可凝成该法宝", type=3, color=quality,
                   icon=19000 + t - 6000, page=1, sort=19000 + t - 6000, subtype=12, use_in_bag=1,
                   effect_param=[[16, t, 1]], gain_type=ways)
    for position, (item, name) in STAR_ITEMS.items():
        yield dict(tid=item, name=name, desc=f"凝聚星辰之力的宝石，用于提升{POSITION_WORDS[position]}法宝的星级", type=4,
                   color=4, icon=item, page=2, sort=item, gain_type=[[64, 0, 5]])
    for soul, (name, _) in enumerate(SOULS, 1):
        yield dict(tid=SOULS_ITEM(soul), name=f"{name}晶", desc=f"凝练{name}的晶石，用于法宝铸魂", type=4, color=4,
                   icon=SOULS_ITEM(soul), page=2, sort=SOULS_ITEM(soul), gain_type=[[1040, 0, 5]])


def skill_rows():
    for position, quality, name, _, _, skill, words in talismans():
        t = tid(position, quality)
        for level in (1, 2, 3):
            yield dict(id=t * 100 + level, lv=level, name=skill, desc=words.format(p=100 + 20 * quality + 40 * level),
                       icon=t, show_type=3 if position > 1 else 1, quality=quality, skill_id=t)


def art_tables():
    yield "# Written by tools/content/talisman.py: the talismans, with their shapes and colours."
    yield "@table talismans of c hue"
    for position, quality, _, shape, hue, *_ in talismans():
        yield f"  {tid(position, quality)} {shape} {hue} {HUES[quality - 1]}"
    yield "@table talisman_cards of c"
    for position, quality, _, shape, hue, *_ in talismans():
        yield f"  {16000 + tid(position, quality) - 6000} {shape} {hue}"
    yield "@table talisman_chips of c"
    for position, quality, _, shape, hue, *_ in talismans():
        yield f"  {18000 + tid(position, quality) - 6000} {shape} {hue}"
    yield "@table talisman_spirits of c"
    for position, quality, _, shape, hue, *_ in talismans():
        yield f"  {19000 + tid(position, quality) - 6000} {shape} {hue}"


merge = tables.merge
write = partial(tables.write, "talisman.py")


if __name__ == "__main__":
    write("BaseTalismanConfig", base_rows())
    write("TalismanAttrConfig", attr_rows(), "id, attr_list")
    write("TalismanExAttrConfig", ex_attr_rows(), "id, ex_attr, ex_attr_percent, skill_id")
    write("TalismanStarConfig", star_rows(), "id, max_streng, streng_limit, star_base_cost, star_cost")
    write("TalismanQualityConfig", quality_rows(), "id, common_item_id, soul_num, reset_cost")
    write("TalismanStrengthenConfig", strengthen_rows(), "id, streng_cost")
    write("TalismanSoulTypeConfig", soul_type_rows(), "id, name, active_star, icon, icon_select")
    write("TalismanSoulConfig", soul_rows(), "id, cost, attrs, spine, icon")
    write("TalismanSoulMasterConfig", soul_master_rows(),
          "id, min_level, attrs, attr_page, strengthen_attr_percent, icon")
    merge("ItemConfig", "tid", item_rows())
    merge("SkillConfig", "id", skill_rows())
    (RES / "art" / "talisman_tables.art").write_text("\n".join(art_tables()) + "\n", encoding="utf-8")
