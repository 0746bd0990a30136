"""The world map's treasure events, their questions and the devil invasion's award tables."""
import json

from tables import CONFIG, merge, write

SCRIPT = "world_events.py"


def treasure_events():
    """Event id = map kind × 100 + event kind; the subjects the server picks from, and the outcomes."""
    subjects = {
        1: [9100101],
        2: list(range(200101, 200161)),
        3: list(range(300101, 300134)),
        4: list(range(18001, 18031)),
        5: list(range(1001, 1031)),
        6: list(range(2001, 2031)),
    }
    good = {1: [1], 2: [2], 3: [3], 4: [4], 5: [], 6: []}
    bad = {1: [], 2: [7], 3: [7], 4: [], 5: [], 6: []}
    rows = []
    for map_type, base in ((1, 500), (2, 510)):
        for kind in range(1, 7):
            rows.append({
                "id": map_type * 100 + kind,
                "map_type": map_type,
                "type": kind,
                "params": subjects[kind],
                "good_outcome": [base + n for n in good[kind]],
                "bad_outcome": [base + n for n in bad[kind]],
            })
    return rows


# Riddles of the wilds: (question, right answer, wrong answer).
RIDDLES = [
    ("山中何物朝生暮死？", "蜉蝣", "松柏"), ("何物无脚走天下？", "流云", "顽石"), ("昆仑之水流向何方？", "东海", "西漠"),
    ("炼丹首重何物？", "火候", "丹炉之价"), ("何物越洗越脏？", "清水", "白玉"), ("修行第一要务是？", "守心", "求快"),
    ("何物有眼不能看？", "针", "鹰"), ("何鸟不栖凡木？", "凤凰", "乌鸦"), ("何处月光最明？", "心静处", "闹市中"),
    ("何物越分越多？", "善念", "金银"), ("何物千年不腐？", "琥珀", "鲜果"), ("何兽守护北方？", "玄武", "白泽"),
]
BACKGROUNDS = ["default", "qingyun", "zhulin", "hupan", "luoxia"]
SPEAKERS = [4001, 4004, 4009, 4013, 2101, 2102, 2103, 2104, 2105, 2106]
TRIOS = [(101, 102, 103), (104, 105, 106), (107, 108, 109), (2107, 2108, 2109)]


def question(id, **fields):
    row = {
        "id": id, "name": "", "desc": "", "bg": ["default", 0, 0], "icon": "", "npc1": 0, "npc2": 0, "npc3": 0,
        "dialogue": "", "dialogue1": "", "dialogue2": "", "dialogue3": "", "corret": 1,
        "result_tips1": "", "result_tips2": "", "right_tips": "", "wrong_tips": "", "good_outcome": [],
        "bad_outcome": [],
    }
    row.update(fields)
    return row


def questions():
    rows = [question(1, name="守宝妖兽", dialogue="此宝归我看守，要么打赢我，要么留下买路钱！",
                     dialogue1="与之一战", dialogue2="破财消灾", dialogue3="放弃宝藏")]
    for n in range(60):
        text, right, wrong = RIDDLES[n % len(RIDDLES)]
        corret = n % 2 + 1
        answers = [right, wrong] if corret == 1 else [wrong, right]
        rows.append(question(
            200101 + n, name="荒野问答", desc="一位隐者守在宝藏旁，似乎有话要问。",
            bg=[BACKGROUNDS[n % len(BACKGROUNDS)], 0, 0], npc1=SPEAKERS[n % len(SPEAKERS)],
            dialogue=text, dialogue1=answers[0], dialogue2=answers[1], corret=corret,
            result_tips1="答得好！这份宝藏归你了。", result_tips2="答错了，只能留下些许安慰。",
            right_tips="回答正确", wrong_tips="回答错误", good_outcome=[502], bad_outcome=[507]))
    for n in range(33):
        trio = TRIOS[n % len(TRIOS)]
        corret = n % 3 + 1
        rows.append(question(
            300101 + n, name="三人论真", desc="三人各执一词，只有一人说了真话。",
            bg=[BACKGROUNDS[(n + 2) % len(BACKGROUNDS)], 0, 0], npc1=trio[0], npc2=trio[1], npc3=trio[2],
            dialogue="宝藏的真正主人是谁？", dialogue1="左边那位", dialogue2="中间那位", dialogue3="右边那位",
            corret=corret, result_tips1="慧眼识人，真正的主人将宝藏赠予了你。",
            result_tips2="你被谎言蒙蔽，只得到一点补偿。", right_tips="回答正确", wrong_tips="回答错误",
            good_outcome=[503], bad_outcome=[507]))
    return rows


def invasion_awards():
    tiers = [
        ([1], "问鼎奖", 30000, 50000, 10023, 6), ([2], "巅峰奖", 27000, 40000, 10022, 5),
        ([3], "睥睨奖", 23000, 35000, 11031, 5), ([4, 5], "傲视奖", 20000, 30000, 11030, 4),
        ([6, 10], "精锐奖", 18000, 28000, 10003, 4), ([11, 20], "勇士奖", 16000, 25000, 10003, 4),
        ([21, 50], "拼搏奖", 15000, 22000, 10003, 3), ([51, 100], "安慰奖", 13000, 20000, 10003, 3),
    ]
    return [{"id": n, "award_range": places, "award": [[11, 0, donate], [6, 104, exp]], "rank_name": name,
             "award_icon": icon, "quality": quality}
            for n, (places, name, donate, exp, icon, quality) in enumerate(tiers, 1)]


def invasion_rounds():
    return [{"id": group * 100 + n} for group in range(1, 15) for n in range(1, 11)]


def guardian_dungeons():
    """The treasure guardians' fights: one section each, against a monster of the main line, stronger as they go."""
    monsters = [json.loads(text) for text in (CONFIG / "MonsterConfig.jsonl").read_text(encoding="utf-8").splitlines()
                if text.startswith("{")]
    fighters = [row["id"] for row in monsters if row.get("spine_ani")][:30]
    rows = []
    for n in range(30):
        power = 6000 + n * 1500
        rows.append({"id": 18001 + n, "name": f"守宝妖兽{n + 1}", "type": 9, "chapter": 0, "condition": [],
                     "dup_limit": 0, "mana_cost": 0, "desc": "大荒宝藏", "danmu": 0, "map_res": ["1014", 170, 974],
                     "monster_id": fighters[n % len(fighters)], "power": power, "commend_power": power,
                     "award": [], "open_func_tips": "", "auto_back": 1, "belong": 0, "mon_type": 1, "bat_help": [],
                     "spec_order": 0})
    return rows


# The world monsters' figures, by the effect names of `WorldMonsterConfig.spine_name` and `WorldSearchConfig.spine`:
# battle models, the second of their alternatives being the one the map and the pickers use. Each creature has a skin
# of its own; the exploration dungeons' monsters name theirs by model (tools/content/mystery.py).
MONSTER_FIGURES = {"slgmon1": "104", "slgmon2": "109", "slgmon3": "108", "slgmon4": "106", "slgmon5": "130",
                   "slgmon6": "131", "slgmon132": "132", "slgmon136": "136", "slglinemon1": "105"}


def monster_figures():
    return [{"key": key, "file_name": "battle/model", "anim_name": "idle", "sub_file_list": [model, model]}
            for key, model in MONSTER_FIGURES.items()]


def main():
    write(SCRIPT, "TreasureMapEventConfig", treasure_events())
    write(SCRIPT, "QuestionsConfig", questions())
    write(SCRIPT, "WorldDevilInvasionAwardConfig", invasion_awards())
    write(SCRIPT, "WorldDevilInvasionRoundConfig", invasion_rounds())
    merge("DungeonConfig", "id", guardian_dungeons())
    merge("EffMgrConfig", "key", monster_figures())


if __name__ == "__main__":
    main()
