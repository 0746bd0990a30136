#!/usr/bin/env python3
"""Writes the arena's tables: the season arena's sections, seasons and board awards, the ladder's daily and weekly
awards, and the ladder's monster defenders in DungeonConfig and MonsterConfig. Other rows of those tables are kept."""
import json

from tables import CONFIG, merge

SECTIONS = [  # name, icon, colour, score, next, win score, lose score, win stone, lose stone, daily stone, silver,
    # season reduce, special
    ("斗者", 9, 1, 0, 50, 10, 5, 140, 70, 1400, 100000, 0, 0),
    ("斗师", 8, 2, 50, 200, 10, 5, 150, 75, 1600, 120000, 80, 5),
    ("斗灵", 7, 2, 200, 500, 10, 2, 160, 80, 1800, 150000, 200, 4),
    ("斗宗", 6, 3, 500, 800, 10, 0, 170, 85, 2000, 200000, 200, 4),
    ("斗尊", 5, 3, 800, 1200, 10, -3, 190, 95, 2200, 250000, 200, 3),
    ("斗王", 4, 4, 1200, 1800, 10, -3, 210, 105, 2400, 300000, 200, 3),
    ("斗皇", 3, 4, 1800, 2600, 10, -4, 230, 115, 2600, 350000, 200, 2),
    ("斗圣", 2, 5, 2600, 3600, 10, -5, 250, 125, 2800, 400000, 200, 2),
    ("斗神", 1, 5, 3600, 9999999, 10, -5, 270, 135, 3000, 500000, 200, 2),
]
SEASONS = [(1, "妖行天下", [3]), (2, "群魔乱舞", [1]), (3, "百鬼夜行", [2]), (4, "怪力乱神", [4]), (8, "四字真言", []),
           (9, "举一反五", [])]
BOARD = [([1], "问鼎奖", 5, 500, 40), ([2], "巅峰奖", 4, 400, 30), ([3], "睥睨奖", 4, 300, 25),
         ([4, 5], "傲视奖", 3, 250, 20), ([6, 10], "精锐奖", 3, 200, 15), ([11, 20], "勇士奖", 3, 150, 10),
         ([21, 50], "拼搏奖", 2, 100, 8), ([51, 100], "奋进奖", 2, 80, 6), ([101, 0], "参与奖", 1, 50, 4)]
DAILY = [([1], "问鼎奖", 10023, 5, 600000, 3500, 10000, 370, 900012),
         ([2], "巅峰奖", 10022, 4, 500000, 2100, 5000, 370, 900011),
         ([3], "睥睨奖", 11031, 4, 450000, 1800, 4000, 320, 900010),
         ([4, 5], "傲视奖", 11030, 3, 400000, 1500, 3000, 290, 900009),
         ([6, 10], "精锐奖", 10003, 3, 350000, 1400, 2000, 270, 900008),
         ([11, 20], "勇士奖", 10003, 3, 300000, 1300, 1800, 250, 900007),
         ([21, 50], "拼搏奖", 10003, 2, 250000, 1200, 1500, 230, 900006),
         ([51, 100], "奋进奖", 10003, 2, 200000, 1100, 1200, 210, 900005),
         ([101, 500], "参与奖", 10003, 1, 180000, 1000, 1000, 190, 900004),
         ([501, 1000], "参与奖", 10003, 1, 160000, 900, 800, 170, 900003),
         ([1001, 2000], "参与奖", 10003, 1, 140000, 800, 600, 150, 900002),
         ([2001, 3000], "参与奖", 10003, 1, 120000, 700, 500, 130, 900001)]
WEEKLY = [([1], "问鼎奖", 10023, 5, 500, 1500000), ([2], "巅峰奖", 10022, 4, 400, 1000000),
          ([3], "睥睨奖", 11031, 4, 300, 800000), ([4, 5], "傲视奖", 11030, 3, 250, 700000),
          ([6, 10], "精锐奖", 10003, 3, 200, 600000), ([11, 20], "勇士奖", 10003, 3, 150, 500000),
          ([21, 50], "拼搏奖", 10003, 2, 100, 400000), ([51, 100], "奋进奖", 10003, 2, 80, 300000),
          ([101, 300], "参与奖", 10003, 1, 50, 250000)]
# The ladder's defenders, weakest (places 2001 to 3000) first.
DEFENDERS = ["天梯守卫", "天梯力士", "天梯校尉", "天梯偏将", "天梯裨将", "天梯副将", "天梯将军", "天梯统领",
             "天梯护法", "天梯尊者", "天梯天王", "天梯至尊"]
UNITS = [[2108, 210800], [2107, 210700], [2208, 220800], [2206, 220600], [2209, 220900], [2207, 220700],
         [2307, 230700], [2109, 210900], [2309, 230900], [2308, 230800]]
FIRST_SECTION, FIRST_MONSTER = 900000, 90000
SCENE = 3  # the arena's battle scene


def sections():
    for i, (name, icon, colour, score, nxt, w1, l1, w2, l2, stone, silver, reduce, spec) in enumerate(SECTIONS, 1):
        yield {"id": i, "section_name": name, "section_icon": icon, "name_color": colour,
               "award_des": f"银两*{silver // 10000}万\n灵石*{stone}", "score": score, "next_score": nxt,
               "win_award_1": w1, "lose_award_1": l1, "win_award_2": [[1, 4, w2]], "lose_award_2": [[1, 4, l2]],
               "daily_award": [[1, 4, stone], [1, 1, silver]], "spec_award": spec, "rand_award": [1000],
               "season_reduce": reduce}


def seasons():
    for sid, name, app in SEASONS:
        yield {"id": sid, "season_name": name, "effect_des": "", "effect_multi": 10000, "attends_list": [],
               "app_season": app}


def board():
    for i, (band, name, quality, gold, items) in enumerate(BOARD, 1):
        yield {"id": i, "rank_name": band, "award_name": name, "award_icon": 10003, "quality": quality,
               "award": [[1, 0, gold], [7, 10100, items]]}


def daily():
    for i, (band, name, icon, quality, silver, exp, score, show, dungeon) in enumerate(DAILY, 1):
        yield {"id": i, "rank_name": band, "award_name": name, "award_icon": icon, "quality": quality,
               "award": [[1, 1, silver], [6, 104, exp], [1, 9, score]], "drop_show": [[1, 9, 50], [6, 104, show]],
               "win_drop": [250, 200 + i], "lost_drop": [260, 220 + i], "def_dungeon": dungeon}


def weekly():
    for i, (band, name, icon, quality, gold, silver) in enumerate(WEEKLY, 1):
        yield {"id": i, "rank_name": band, "award_name": name, "award_icon": icon, "quality": quality,
               "award": [[1, 0, gold], [1, 1, silver]]}


def power(step):
    return 20000 + 15000 * step


def defender_sections():
    for step in range(1, 13):
        yield {"id": FIRST_SECTION + step, "name": f"天梯·{DEFENDERS[step - 1]}", "type": 0, "chapter": 0,
               "condition": [], "dup_limit": 0, "mana_cost": 0, "desc": "天梯", "danmu": 0,
               "map_res": ["1001", 170, 974], "monster_id": FIRST_MONSTER + step, "power": power(step),
               "commend_power": power(step), "award": [], "open_func_tips": "", "auto_back": 0, "belong": 0,
               "mon_type": 1, "bat_help": [], "spec_order": 0}


def defenders():
    for step in range(1, 13):
        count = 3 + min(2, step // 4)
        model = 4101 + (step - 1) % 9
        yield {"id": FIRST_MONSTER + step, "name": DEFENDERS[step - 1], "captain_ani": model, "icon": model,
               "spine_ani": model, "identity": min(5, 1 + step // 3), "is_boss": 0, "uphand": 40 + 4 * step,
               "restrain_id": 0, "battle_unit": [UNITS[(step + k) % len(UNITS)] for k in range(count)],
               "talisman": [], "soldier": 3000 + 600 * step, "lv": 10 + 5 * step}


def table(name, comment, rows):
    (CONFIG / f"{name}.jsonl").write_text(
        f"// {comment}\n" + "\n".join(json.dumps(row, ensure_ascii=False) for row in rows) + "\n", encoding="utf-8")


if __name__ == "__main__":
    table("BowSectionConfig", "The season arena's score sections, lowest first", sections())
    table("BowSeasonConfig", "The season arena's seasons", seasons())
    table("BowRankConfig", "The season arena board's award bands", board())
    table("BowSsDailyAwardsConfig", "The ladder's daily award bands, and the monsters that hold empty places",
          daily())
    table("BowSsWeekAwardsConfig", "The ladder's weekly award bands", weekly())
    merge("DungeonConfig", "id", defender_sections())
    merge("MonsterConfig", "id", defenders())
