#!/usr/bin/env python3
"""Writes the main dungeon's tables: DungeonConfig (the main line and the default scene), DungeonChapConfig,
DupEliteConfig, DupFastBattleConfig, DupTypeConfig and DropShowConfig; and adds the opponents of the sections beyond
the first chapter to MonsterConfig."""
import json

from tables import CONFIG

NORMAL, ELITE, DEFAULT_SCENE = 1, 4, 3
DEFAULT_SCENE_ID = 999999

# Title, section-map layout, map picture, front background, the place names of its sections, and the battle
# backgrounds that go with them.
CHAPTERS = [
    ("序章·缘起灵山", "CCDupMap6Ex", 1001, 2001, ["后山"] * 3 + ["石湖"] * 3, ["1014"] * 3 + ["1003"] * 3),
    ("第2章·狐妖姐弟", "CCDupMap9Ex", 1002, 2002, ["青丘"] * 5 + ["狐冢"] * 4, ["1004"] * 5 + ["1005"] * 4),
    ("第3章·双面傒囊", "CCDupMap15Ex", 1003, 2003, ["古林"] * 5 + ["雾泽"] * 5 + ["断崖"] * 5,
     ["1006"] * 5 + ["1007"] * 5 + ["1008"] * 5),
    ("第4章·酆都鬼影", "CCDupMap10Ex", 1004, 2004, ["黄泉路"] * 5 + ["奈何桥"] * 5, ["1009"] * 5 + ["1010"] * 5),
    ("第4章·酆都鬼影", "CCDupMap10Ex", 1004, 2004, ["忘川"] * 5 + ["鬼门关"] * 5, ["1010"] * 5 + ["1011"] * 5),
    ("第5章·桃之夭夭", "CCDupMap10Ex2", 1005, 2005, ["桃林"] * 5 + ["花溪"] * 5, ["1012"] * 5 + ["1013"] * 5),
]
ELITES = [1, 3, 6, 7, 9, 13, 15, 16, 19, 22, 25, 27, 30, 31, 34, 37, 40, 41, 44, 47, 50, 51, 54, 57, 60]
# The first rows as they were tuned by hand: commend_power, mon_type, danmu, silver shown.
CHAPTER_ONE = {1: (4073, 1, 1, 9), 2: (4018, 1, 0, 9), 3: (4733, 2, 0, 10), 4: (5922, 1, 2, 10),
               5: (5964, 1, 0, 10), 6: (6356, 3, 0, 11)}
# Barrage texts: the section that shows each.
DANMU = {1: 1, 4: 2, 7: 3, 16: 4, 31: 5, 51: 6}
# Sections that return to where the player came from after a win: none of the main line's, so that a win leaves the
# player on the chapter's map.
AUTO_BACK = set()
# Extra open conditions: the cultivation rank (player value 103) asked of a chapter's first section.
RANK_GATES = {16: 1100, 31: 1300, 41: 3200, 51: 3500}
# What drifts over a chapter's map.
PARTICLES = {3: "particles/dungeon/jumuzhilin/gk1.plist", 4: "particles/dungeon/naiheqiao/gk2.plist",
             5: "particles/dungeon/naiheqiao/gk2_2.plist", 6: "particles/dungeon/taolin/petals.plist"}
SEYEN, SILVER, ITEM = (1, 2), (1, 1), 7


def chapter_ranges():
    first = 1
    for title, layout, picture, bg, places, backgrounds in CHAPTERS:
        yield first, first + len(places) - 1
        first += len(places)


def sections():
    for chapter, ((first, last), (_, _, _, _, places, backgrounds)) in enumerate(zip(chapter_ranges(), CHAPTERS), 1):
        for index, section in enumerate(range(first, last + 1)):
            elite = section in ELITES
            if section in CHAPTER_ONE:
                power, mon_type, danmu, silver = CHAPTER_ONE[section]
            else:
                # About 9% harder at each step, and an elite a fifth above the sections around it.
                power = round(6356 * 1.09 ** (section - 6) * (1.2 if elite else 1.0))
                mon_type = 3 if index == last - first else (2 if elite else 1)
                danmu = DANMU.get(section, 0)
                silver = 9 + section // 2
            award = [[*SEYEN, silver]]
            if section > 6:
                award.append([*SILVER, 200 * section])
            yield {
                "id": section, "name": f"{chapter}-{index + 1}", "type": ELITE if elite else NORMAL,
                "chapter": chapter,
                "condition": [[6, 103, RANK_GATES[section]]] if section in RANK_GATES else [],
                "dup_limit": 0, "mana_cost": 6 if elite else 3, "desc": places[index], "danmu": danmu,
                "map_res": [backgrounds[index], 170, 974], "monster_id": 10000 + section, "power": power,
                "commend_power": power, "award": award, "open_func_tips": "",
                "auto_back": 1 if section in AUTO_BACK else 0, "belong": 0, "mon_type": mon_type,
                "bat_help": [[*SILVER, 20000]], "spec_order": 0 if chapter == 1 else (1 if elite else 2),
            }
    yield {"id": DEFAULT_SCENE_ID, "name": "演武", "type": DEFAULT_SCENE, "desc": "演武场", "map_res": ["1001", 170, 974],
           "monster_id": 0, "commend_power": 0}


def chapters():
    for chapter, ((first, last), (title, layout, picture, bg, _, _)) in enumerate(zip(chapter_ranges(), CHAPTERS), 1):
        yield {
            "id": chapter, "chapter_desc": title, "map": picture, "map_name": "" if layout == "CCDupMap6Ex" else layout,
            "bg1": bg, "dec_1": [[3000 + chapter, 1]], "dec_2": [[3100 + chapter, 0]] if chapter % 2 else [],
            "bg_effect": ["dungeon_mist"], "bg_paticle": [PARTICLES[chapter]] if chapter in PARTICLES else [],
            "dup_id_range": [first, last],
        }


def elites():
    for section in ELITES:
        chapter = next(c for c, (first, last) in enumerate(chapter_ranges(), 1) if first <= section <= last)
        if chapter <= 3:
            shard = 17001 + ELITES.index(section) % 8
            first_kill, common = [[ITEM, shard, 10]], [[ITEM, shard, 5]]
        else:
            # From chapter 4 on, the shards start again at 17101.
            fourth = list(chapter_ranges())[3][0]
            shard = 17101 + [elite for elite in ELITES if elite >= fourth].index(section) % 8
            first_kill, common = [[ITEM, shard, 5]], [[ITEM, shard, 5]]
        yield {"id": section, "first_kill_award": first_kill + [[*SEYEN, 10 * chapter]], "common_award": common}


def fast_battles():
    for times, price in enumerate([0, 1, 1, 2, 2, 3, 3, 4, 4, 5], 1):
        yield {"times": times, "award_time": 7200, "consume": [[ITEM, 10067, price]]}


def dup_types():
    for kind in [1, 2, 4, 5, 6, 7]:
        yield {"type": kind, "lost_soldier": 0}


def drop_shows():
    yield {"id": 0, "showlist": []}
    for n in range(1, 9):
        yield {"id": 700 + n, "showlist": [[ITEM, 10355, 1]]}
    for n in range(1, 9):
        yield {"id": 35400 + n, "showlist": [[ITEM, 10032, 1], [ITEM, 10355, 1]]}


def write(name, rows, key="id"):
    """Writes the rows, and keeps after them the rows of other features that the table holds."""
    path = CONFIG / f"{name}.jsonl"
    rows = list(rows)
    ours = {row[key] for row in rows}
    kept = []
    if path.exists():
        kept = [line for line in path.read_text(encoding="utf-8").splitlines()
                if line.strip() and json.loads(line)[key] not in ours]
    lines = [json.dumps(row, ensure_ascii=False) for row in rows] + kept
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")




# The opponents of the sections beyond the first chapter, built from the units that the first chapter's ones use.
UNIT_POOL = [[2103, 210300], [2104, 210400], [2105, 210500], [2106, 210600], [2107, 210700], [2108, 310810],
             [2201, 220100], [2202, 220200], [2203, 220300], [2204, 220400], [2111, 1250820], [2112, 311210]]
MONSTER_NAMES = {
    2: ["青丘小狐", "狐火游魂", "山魈", "白面狐", "青丘守卫", "狐族长老", "赤尾狐", "玄尾狐", "狐妖姐弟"],
    3: ["林中树妖", "雾中行者", "泽畔水鬼", "傒囊分身", "古林妖藤", "雾泽蛟", "崖上飞鹰", "断崖石怪", "双面傒囊(惑)",
        "双面傒囊(怒)", "雾泽巫祝", "古林守将", "崖下阴兵", "妖藤之母", "双面傒囊"],
    4: ["黄泉小鬼", "引魂灯", "无常使", "黑面判官", "夜游神", "孟婆亭客", "桥头恶鬼", "奈何桥卫", "阴司书吏", "酆都鬼将"],
    5: ["忘川水鬼", "彼岸花妖", "三生石灵", "鬼门小卒", "枉死城兵", "勾魂使者", "鬼门守将", "酆都判官", "阎罗殿卫",
        "酆都鬼王"],
    6: ["桃林小妖", "花溪灵蝶", "桃花精", "溪边醉仙", "桃夭使女", "落英剑客", "花溪灵鹿", "桃林守护", "夭夭仙子",
        "桃花仙"],
}


def monsters():
    for row in sections():
        section = row["id"]
        if row["type"] == DEFAULT_SCENE or section <= 6:
            continue
        chapter = row["chapter"]
        index = section - row_first(chapter)
        boss = row["mon_type"] == 3
        units = [UNIT_POOL[(section * 3 + k) % len(UNIT_POOL)] for k in range(2 + min(3, section // 10))]
        model = units[0][0]
        yield {"id": 10000 + section, "name": MONSTER_NAMES[chapter][index], "captain_ani": model, "icon": model,
               "spine_ani": model, "identity": min(5, 1 + chapter // 2 + (1 if row["type"] == ELITE else 0)),
               "is_boss": 1 if boss else 0, "uphand": 40 + section, "restrain_id": 0, "battle_unit": units,
               "talisman": [], "soldier": 2400 + 320 * section, "lv": 3 + section}


def row_first(chapter):
    return list(chapter_ranges())[chapter - 1][0]


def append_missing(name, rows):
    path = CONFIG / f"{name}.jsonl"
    present = {json.loads(line)["id"] for line in path.read_text(encoding="utf-8").splitlines() if line.strip()}
    missing = [json.dumps(row, ensure_ascii=False) for row in rows if row["id"] not in present]
    if missing:
        with path.open("a", encoding="utf-8") as table:
            table.write("\n".join(missing) + "\n")


if __name__ == "__main__":
    write("DungeonConfig", sections())
    write("DungeonChapConfig", chapters())
    write("DupEliteConfig", elites())
    write("DupFastBattleConfig", fast_battles(), key="times")
    write("DupTypeConfig", dup_types(), key="type")
    write("DropShowConfig", drop_shows())
    append_missing("MonsterConfig", monsters())
