#!/usr/bin/env python3
"""Writes the talisman tables, res/art/talisman_tables.art, and the talismans' rows of ItemConfig and SkillConfig. Run
it from anywhere, then tools/content/battle_timelines.py for the presentations of their skills."""
from functools import partial

import tables

RES = tables.RES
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
# The swords and towers of the older block, template ids from 3001: name, position, quality, hue turn, card, chip,
# figure, extra effect, layer behind, what decomposing gives and for how much, gain ways.
CLASSIC = {
    3001: ("符剑", 1, 1, 1, 23001, 23101, "2300100", "jian_bai", 1, (1, 12), 100, [[95, 0, 5]]),
    3002: ("青光剑", 1, 2, 2, 23002, 23102, "2300200", "jian_lv", 1, (1, 12), 200, None),
    3003: ("玉清剑", 1, 3, 3, 23003, 23103, "2300300", "jian_lan", 0, (1, 12), 500, None),
    3004: ("紫阳剑", 1, 4, 4, 23004, 23104, "2300400", "jian_zi", 0, (1, 12), 3000, [[95, 0, 5]]),
    3005: ("混元金火剑", 1, 5, 5, 23005, 23105, "2300500", "jian_cheng", 1, (1, 12), 10000, None),
    3006: ("镇妖塔", 3, 2, 2, 23006, 23106, "2300600", "ta_lv", 1, (1, 13), 140, None),
}
# The rest of the older block that the recommended line-ups name: name, position, quality, extra effect.
CLASSIC_MORE = {
    3014: ("斩仙飞刀", 1, 4, "dao_zi"),
    3017: ("诛仙剑", 1, 5, "jian_jin"),
    3018: ("紫金铃", 2, 4, "ling_zi"),
    3020: ("风火轮", 1, 2, "lun_lv"),
    3021: ("雷公锤", 1, 3, "chui_lan"),
    3023: ("乾坤圈", 1, 5, "quan_jin"),
    3024: ("紫金葫芦", 2, 4, "hulu_zi"),
    3025: ("玉净瓶", 2, 5, "ping_jin"),
    3026: ("聚宝盆", 2, 4, "pen_zi"),
    3030: ("阴阳镜", 2, 5, "jing_jin"),
    3034: ("青莲宝座", 2, 3, "lian_lan"),
    3035: ("山河社稷图", 3, 5, "tu_jin"),
    3036: ("盘古幡", 3, 5, "fan_jin"),
}
# Their shapes, and their skills' names and words.
CLASSIC_LOOKS = {
    3001: ("sword", "符光", "符剑斩出，对敌方单体造成攻击{p}%的伤害"),
    3002: ("sword", "青光", "青光一闪，对敌方单体造成攻击{p}%的伤害"),
    3003: ("sword", "玉清", "玉清剑气，对敌方前排造成攻击{p}%的伤害"),
    3004: ("sword", "紫阳", "紫阳剑芒，对敌方后排造成攻击{p}%的伤害"),
    3005: ("sword", "金火", "金火交迸，对敌方全体造成攻击{p}%的伤害"),
    3006: ("tower", "镇妖", "宝塔镇妖，提升己方前排{p}%的防御"),
    3014: ("saber", "飞刀", "飞刀斩仙，对敌方后排造成攻击{p}%的伤害"),
    3017: ("swords", "诛仙", "剑阵诛仙，对敌方全体造成攻击{p}%的伤害"),
    3018: ("bell", "摄魂", "铃声摄魂，为己方全体恢复攻击{p}%的生命"),
    3020: ("wheel", "风火", "风火疾驰，对敌方单体造成攻击{p}%的伤害"),
    3021: ("hammer", "雷鸣", "雷锤轰落，对敌方前排造成攻击{p}%的伤害"),
    3023: ("ring", "乾坤", "金圈飞旋，对敌方全体造成攻击{p}%的伤害并降低其怒气"),
    3024: ("gourd", "收摄", "葫芦收摄，为己方全体加上攻击{p}%的护盾"),
    3025: ("vial", "甘露", "甘露遍洒，为己方全体恢复攻击{p}%的生命"),
    3026: ("jar", "聚宝", "聚宝生财，为己方前排恢复攻击{p}%的生命"),
    3030: ("mirror", "阴阳", "阴阳轮转，为己方全体恢复攻击{p}%的生命并提升防御"),
    3034: ("lotus", "青莲", "青莲护体，为己方单体恢复攻击{p}%的生命"),
    3035: ("map", "社稷", "山河为障，为己方全体抵挡{p}%的伤害"),
    3036: ("flag", "开天", "大幡招展，使敌方全体受到的伤害提高{p}%"),
}
CLASSIC_HUES = ["bronze", "jade", "azure", "violet", "amber"]
CLASSIC_WORTH = [100, 200, 500, 3000, 10000]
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
# The soul types: name, the attribute of their cells, and the rate that their master steps give from the third on.
CRIT_DAMAGE, BLOCK_PERCENT = 6, 10
SOULS = [("金魂", ATK, CRIT), ("木魂", HP, BLOCK_PERCENT), ("水魂", MDF, DODGE), ("火魂", ATK, CRIT_DAMAGE),
         ("土魂", DEF, HIT)]
# The experience that each cell level 0 to 10 costs, and the attack that the first type's cells give at that level;
# the other types scale the attack by what their attribute is worth.
SOUL_EXP = [1, 2, 6, 18, 54, 162, 243, 486, 972, 1944, 3888]
SOUL_ATTACK = [0, 25, 38, 57, 86, 129, 194, 291, 437, 656, 984]
SOUL_WORTH = {HP: 7.5, ATK: 1, DEF: 0.75, MDF: 0.75}
SOUL_ITEM = 10307
# Master steps: the cell-level total that reaches them, their raise of the cell attributes, and their rate.
MASTER_LEVELS = [(6, 1000, 0), (12, 2500, 0), (18, 2500, 500), (24, 4500, 500), (30, 4500, 1000)]
# The common star-up items, by position and quality, and the star item of the old single-item scheme.
STAR_ITEMS = {(position, quality): 10284 + (position - 1) * 5 + quality - 1 for position in (1, 2, 3)
              for quality in range(1, 6)}
UPSTAR_ITEM = 10077
QUALITY_WORDS = ["凡品", "良品", "上品", "极品", "神品"]


def tid(position, quality):
    return 6000 + position * 10 + quality


class Talisman:
    """One template and the ids of its card, chip, spirit and skills."""

    def __init__(self, **fields):
        self.__dict__.update(fields)

    def skill_ids(self):
        """Its skill at stars 1 to 10."""
        if self.classic:
            return [self.tid * 1000 + (star - 1) % 5 * 100 + (1 if star >= 6 else 0) for star in range(1, 11)]
        return [self.tid * 100 + (1 if star < 5 else 2 if star < 10 else 3) for star in range(1, 11)]

    def keys(self):
        """The art's keys: its template id, figure and extra effect."""
        return list(dict.fromkeys(key for key in (str(self.tid), self.spine, self.ex_spine) if key))


def newer():
    for position, entries in ROSTER.items():
        for quality, (name, shape, hue, skill, words) in enumerate(entries, 1):
            t = tid(position, quality)
            yield Talisman(tid=t, position=position, quality=quality, name=name, shape=shape, hue=hue, skill=skill,
                           words=words, item=16000 + t - 6000, chip=18000 + t - 6000, spirit=19000 + t - 6000,
                           spine=str(t), ex_spine=str(t) if quality >= 3 else "", color=HUES[quality - 1],
                           bottom=1 if quality >= 4 else 0, decom_type=[ASSETS, STARDUST, 0],
                           decom_value=[quality * 10 * star for star in range(1, 11)], gain=None, classic=False)


def classic():
    rows = dict(CLASSIC)
    for t, (name, position, quality, ex_spine) in CLASSIC_MORE.items():
        kind = (ASSETS, 13) if position == 3 else (ASSETS, STARDUST)
        rows[t] = (name, position, quality, quality, 20000 + t, 20100 + t, str(2300000 + (t - 3000) * 100), ex_spine,
                   1 if quality >= 4 else 0, kind, CLASSIC_WORTH[quality - 1], None)
    for t, (name, position, quality, color, item, chip, spine, ex_spine, bottom, decom, worth, gain) in sorted(
            rows.items()):
        shape, skill, words = CLASSIC_LOOKS[t]
        yield Talisman(tid=t, position=position, quality=quality, name=name, shape=shape,
                       hue=CLASSIC_HUES[quality - 1], skill=skill, words=words, item=item, chip=chip,
                       spirit=20200 + t, spine=spine, ex_spine=ex_spine, color=color, bottom=bottom,
                       decom_type=[*decom, 0], decom_value=[worth] * 10, gain=gain, classic=True)


def talismans():
    yield from classic()
    yield from newer()


def base_rows():
    for t in talismans():
        row = dict(id=t.tid, name=t.name, desc=f"{POSITION_WORDS[t.position]}法宝。" + t.words.format(p=100 + 20 * t.quality),
                   quality=t.quality, item_id=t.item, chip_id=t.chip, pos=t.position,
                   is_master=0 if t.position == 1 else 1, color=t.color, bottom=t.bottom, spine_ani=t.spine,
                   ex_spine_ani=t.ex_spine, base_star=1, decom_type=t.decom_type, decom_value=t.decom_value)
        if t.gain:
            row["gain_type"] = t.gain
        yield row


def attr_rows():
    for t in talismans():
        main, second, _, value, _ = POSITION_ATTRS[t.position]
        factor = QUALITY_FACTOR[t.quality - 1]
        for level in range(0, 201):
            if t.tid == 3001:
                # The first sword grows by 17 attack a level.
                yield [t.tid * 1000 + level, [[FIGHT, ATK, 17 * (level + 1)]]]
                continue
            grown = factor * (1 + 0.08 * level)
            yield [t.tid * 1000 + level, [[FIGHT, main, round(value * grown)], [FIGHT, second, round(value * 0.4 * grown)]]]


# What each star of the first sword adds: health, then rage from star 3, and an attack percentage from star 7.
FIRST_SWORD_STARS = {1: ([], []), 2: ([[FIGHT, HP, 600]], [])}
FIRST_SWORD_STARS.update({star: ([[FIGHT, HP, 600], [FIGHT, 12, 5]], []) for star in (3, 4, 5)})
FIRST_SWORD_STARS.update({star: ([[FIGHT, HP, 1900], [FIGHT, 12, 5]], []) for star in range(6, 11)})
for star, percent in {7: 200, 8: 300, 9: 300, 10: 350}.items():
    FIRST_SWORD_STARS[star] = (FIRST_SWORD_STARS[star][0], [[FIGHT, ATK, percent]])


def ex_attr_rows():
    """What each star adds; the loader sums them."""
    for t in talismans():
        main, _, unlocked, value, unlocked_value = POSITION_ATTRS[t.position]
        factor = QUALITY_FACTOR[t.quality - 1]
        skills = t.skill_ids()
        for star in range(1, 11):
            if t.tid == 3001:
                attrs, percents = FIRST_SWORD_STARS[star]
                yield [t.tid * 1000 + star, attrs, percents, skills[star - 1]]
                continue
            attrs = [[FIGHT, main, round(value * factor * 0.5 * star)]]
            if star >= 3:
                attrs.append([FIGHT, unlocked, round(unlocked_value * factor * (2 if star == 3 else 0.5))])
            # From star 6 every star lists the percentage, so that the loader carries the total on to the next.
            percent = {6: 300, 7: 0, 8: 200, 9: 0, 10: 500}.get(star)
            yield [t.tid * 1000 + star, attrs, [] if percent is None else [[FIGHT, main, percent]], skills[star - 1]]


def star_rows():
    for position in ROSTER:
        for star in range(1, 11):
            cost = [[2, 1, SAME_TEMPLATE[star]]] if star in SAME_TEMPLATE else []
            yield [(position - 1) * 100 + star, CAPS[star - 1], CAPS[star - 1], STAR_BASE[star - 1], cost]


def quality_rows():
    for position in ROSTER:
        for quality in range(1, 6):
            yield [(position - 1) * 10 + quality, STAR_ITEMS[position, quality], SOUL_CELLS[quality - 1],
                   [[ASSETS, GOLD, RESET_GOLD[quality - 1]]]]


# The experience total at which a quality 1 talisman of flag 0 leaves levels 0 to 30.
FIRST_STRENGTHENING = [18, 54, 96, 146, 205, 274, 355, 450, 562, 694, 861, 1031, 1204, 1380, 1559, 1741, 1927, 2116,
                       2308, 2503, 2801, 3105, 3415, 3731, 4054, 4383, 4719, 5062, 5412, 5769, 6133]


def strengthening_curve():
    """Quality 1, flag 0, levels 0 to 199: the given totals, then each level costing 2 % more than the one before."""
    totals = list(FIRST_STRENGTHENING)
    step = totals[-1] - totals[-2]
    while len(totals) < 200:
        step *= 1.02
        totals.append(totals[-1] + round(step))
    return totals


def strengthen_rows():
    curve = strengthening_curve()
    for quality in range(1, 6):
        for master in (0, 1):
            factor = (1 + 0.25 * (quality - 1)) * (1.5 if master else 1)
            for level in range(0, 200):
                yield [quality * 10000 + master * 1000 + level, round(curve[level] * factor)]


def soul_type_rows():
    for soul, (name, _, _) in enumerate(SOULS, 1):
        yield [soul, name, 5 + soul, f"icon_qh{soul + 1:02d}", f"icon_qh{soul + 1:02d}_01"]


def soul_value(position, attr, level):
    """What a cell gives at a level: the first type's attack at position 1, grown by half for each later position."""
    return round(SOUL_ATTACK[level] * SOUL_WORTH[attr] * (1 + 0.5 * (position - 1)))


def soul_rows():
    """Every cell of a type repeats the same experience and attributes."""
    for position in ROSTER:
        for soul, (name, attr, _) in enumerate(SOULS, 1):
            for cell in range(1, 4):
                for level in range(0, 11):
                    value = soul_value(position, attr, level)
                    gain = [[FIGHT, attr, soul_value(position, attr, level + 1) - value]] if level < 10 else []
                    yield [(position - 1) * 10000 + soul * 1000 + cell * 100 + level, f"{POSITION_WORDS[position]}法宝{name}",
                           [[TOOL, SOUL_ITEM, SOUL_EXP[level]]], [[FIGHT, attr, value]], gain,
                           f"{soul:02d}{max(level, 1):02d}", SOUL_ITEM]


def soul_master_rows():
    for position in ROSTER:
        for soul, (_, _, rate) in enumerate(SOULS, 1):
            for step, (least, page, amount) in enumerate(MASTER_LEVELS, 1):
                yield [(position - 1) * 1000 + soul * 100 + step, least, [[FIGHT, rate, amount]] if amount else [],
                       page, 0, "器魂大师", f"icon_qh{soul + 1:02d}_02"]


def item_rows():
    for t in talismans():
        name, quality = t.name, t.quality
        ways = [[64, 0, 5], [101, 0, 4]] if quality <= 3 else [[64, 0, 5]]
        yield dict(tid=t.item, name=name, desc=f"法宝{name}的宝卡，使用后获得该法宝", type=3, color=quality,
                   icon=t.item, page=1, sort=t.item, subtype=10, use_in_bag=1,
                   effect_param=[[16, t.tid, 1]], gain_type=ways)
        need = 10 * quality
        yield dict(tid=t.chip, name=f"{name}碎片", desc=f"集齐{need}个可合成法宝{name}", type=3, color=quality,
                   icon=t.chip, page=1, sort=t.chip, subtype=11, use_in_bag=1, usebatch=2,
                   show_merge=1, chip_compose=[[TOOL, t.item, 1], need], gain_type=ways)
        yield dict(tid=t.spirit, name=f"{name}器灵", desc=f"法宝{name}的器灵，可凝成该法宝", type=3, color=quality,
                   icon=t.spirit, page=1, sort=t.spirit, subtype=12, use_in_bag=1,
                   effect_param=[[16, t.tid, 1]], gain_type=ways)
    yield dict(tid=UPSTAR_ITEM, name="主宝星辉", desc="凝聚星辰之力的宝石，用于提升主法宝的星级", type=4, color=4,
               icon=UPSTAR_ITEM, page=2, sort=UPSTAR_ITEM, gain_type=[[64, 0, 5]])
    for (position, quality), item in STAR_ITEMS.items():
        word = POSITION_WORDS[position]
        yield dict(tid=item, name=f"{QUALITY_WORDS[quality - 1]}{word}宝星辉",
                   desc=f"凝聚星辰之力的宝石，用于提升{QUALITY_WORDS[quality - 1]}{word}法宝的星级", type=4,
                   color=quality, icon=item, page=2, sort=item, gain_type=[[64, 0, 5]])
    yield dict(tid=SOUL_ITEM, name="器魂晶", desc="凝练器魂的晶石，用于法宝铸魂", type=4, color=4, icon=SOUL_ITEM,
               page=2, sort=SOUL_ITEM, gain_type=[[1040, 0, 5]])


def skill_rows():
    for t in talismans():
        # The older block has a skill for each star, the newer one for each of three steps.
        ids = list(dict.fromkeys(t.skill_ids()))
        growth = 20 if t.classic else 40
        for level, skill in enumerate(ids, 1):
            yield dict(id=skill, lv=level, name=t.skill, desc=t.words.format(p=100 + 20 * t.quality + growth * level),
                       icon=t.tid, show_type=3 if t.position > 1 else 1, quality=t.quality, skill_show=t.tid * 100,
                       skill_id=t.tid)


def art_tables():
    yield "# Written by tools/content/talisman.py: the talismans, with their shapes and colours."
    yield "@table talismans of c hue"
    for t in talismans():
        for key in t.keys():
            yield f"  {key} {t.shape} {t.hue} {HUES[t.quality - 1]}"
    for table, field in (("talisman_cards", "item"), ("talisman_chips", "chip"), ("talisman_spirits", "spirit")):
        yield f"@table {table} of c"
        for t in talismans():
            yield f"  {getattr(t, field)} {t.shape} {t.hue}"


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
    write("TalismanSoulConfig", soul_rows(), "id, name, cost, attrs, attr_one, spine, icon")
    write("TalismanSoulMasterConfig", soul_master_rows(),
          "id, min_level, attrs, attr_page, strengthen_attr_percent, name, icon")
    merge("ItemConfig", "tid", item_rows())
    merge("SkillConfig", "id", skill_rows())
    (RES / "art" / "talisman_tables.art").write_text("\n".join(art_tables()) + "\n", encoding="utf-8")
