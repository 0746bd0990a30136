#!/usr/bin/env python3
"""Writes the fairy-land contest's tables: the four lands, their five levels, the defender of each land in each round
(and its guards in MonsterConfig), the levy brackets of every land and level, the supplies sold during a fight and the
award tiers of the twelve contest boards. Also the contest log's texts in LanguageConfig, the lands' names in
GameSystemConfig, and the levy item."""
import json

from tables import CONFIG, merge, write

SCRIPT = "contest.py"

# ---- The lands, exactly as the game gives them.
LANDS = [
    {"id": 1, "sName": "酆都", "res_type": 1, "pos": [194, 314], "spine": "slgcave1", "icon": "slgfun_101",
     "icon2": "slgfun_201", "title_font": "font_dtzd1", "hight": 310, "deviation": [115, 220, 1.5],
     "tiny_pos_param": [[0, 0], 0.4, 80], "pos_params": [[95, 60], [100, 60], [100, 60], [95, 60]],
     "open_round": [1, 3, 5, 7, 9], "round_rem": 1, "levy_cost": [[11, 0, 300]]},
    {"id": 2, "sName": "蚩尤冢", "res_type": 2, "pos": [194, 114], "spine": "slgcave2", "icon": "slgfun_102",
     "icon2": "slgfun_202", "title_font": "font_dtzd5", "hight": 320, "deviation": [95, 225, 1.5],
     "tiny_pos_param": [[20, 20], 0.35, 90], "pos_params": [[101, 92]] * 4,
     "open_round": [1, 2, 4, 6, 8, 10], "round_rem": 0, "levy_cost": [[11, 0, 400]]},
    {"id": 3, "sName": "空冥洞", "res_type": 3, "pos": [274, 194], "spine": "slgcave3", "icon": "slgfun_103",
     "icon2": "slgfun_203", "title_font": "font_dtzd4", "hight": 330, "deviation": [95, 210, 1.5],
     "tiny_pos_param": [[-20, 20], 0.35, 100], "pos_params": [[95, 0], [150, 0], [150, 0], [95, 0]],
     "open_round": [2, 3, 4, 6, 8, 10], "round_rem": 0, "levy_cost": [[11, 0, 600]]},
    {"id": 4, "sName": "昆仑山", "res_type": 4, "pos": [148, 198], "spine": "slgcave4", "icon": "slgfun_104",
     "icon2": "slgfun_204", "title_font": "font_dtzd6", "hight": 370, "deviation": [92, 272, 1.5],
     "tiny_pos_param": [[0, 0], 0.3, 85], "pos_params": [[92, 0], [90, 20], [90, 20], [92, 0]],
     "open_round": [5, 7, 9], "round_rem": 1, "levy_cost": [[11, 0, 300]]},
]
ROUNDS = 10


def lands():
    return [{**land, "size": 3, "bg": "bg_1"} for land in LANDS]


def levels():
    ranges = [[0, 3], [4, 6], [7, 9], [10, 12], [13, 0]]
    return [{"id": level * 10 + land["id"], "buff_rate": 2500 + 500 * level, "time_range": ranges[level - 1]}
            for level in range(1, 6) for land in LANDS]


def defender_of(round, land):
    return 30000 + max(round - 1, 0) * 4 + land["id"]


def rounds():
    worth = {1: 15000000, 2: 15000000, 3: 3000000, 4: 750000}
    rows = []
    for round in range(0, ROUNDS + 1):
        for land in LANDS:
            monster = defender_of(round, land)
            rows.append({"id": round * 10 + land["id"], "monster_id": monster, "commend_power": 9990000,
                         "hp_num": 10, "res_num": worth[land["id"]]})
    return rows


# ---- The guards of each land in each round: five units with their skills, a talisman and the land's halo, stronger
# round by round. Reports show them where a land has no troop of its own.
GUARD_UNITS = [[2201, 220100], [2202, 220200], [2203, 220300], [2204, 220400], [2108, 210800], [2107, 210700],
               [2208, 220800], [2206, 220600], [2209, 220900], [2207, 220700], [2307, 230700], [2109, 210900],
               [2309, 230900], [2308, 230800]]
GUARD_RANKS = ["守卫", "力士", "校尉", "偏将", "副将", "将军", "统领", "护法", "尊者", "天王"]
GUARD_TALISMANS = {1: 6011, 2: 6012, 3: 6011, 4: 6012}


def guards():
    for round in range(1, ROUNDS + 1):
        for land in LANDS:
            first = (round + land["id"]) % len(GUARD_UNITS)
            units = [GUARD_UNITS[(first + k) % len(GUARD_UNITS)] for k in range(5)]
            yield {"id": defender_of(round, land), "name": f"{land['sName']}{GUARD_RANKS[round - 1]}",
                   "captain_ani": units[0][0], "icon": units[0][0], "spine_ani": units[0][0], "identity": 3,
                   "is_boss": 0, "uphand": 50 + 2 * round, "restrain_id": land["id"] * 10 + 3, "battle_unit": units,
                   "talisman": [[GUARD_TALISMANS[land["id"]], 500100]], "soldier": 20000 + 5000 * round,
                   "lv": 30 + 3 * round, "dam_level": round, "resist_level": round}


# ---- Levies: seven place brackets for every land and level. Level 1 of lands 1 and 2 as the game gives them.
BRACKETS = [[1], [2], [3], [4, 5], [6, 10], [11, 25], [0]]
GIVEN_LEVIES = {
    11: [((20, 735), 300), ((16, 588), 295), ((14, 490), 280), ((11, 392), 247), ((8, 294), 204), ((7, 245), 187),
         ((5, 196), 164)],
    12: [((20, 1320), 400), ((16, 1056), 394), ((14, 880), 374), ((11, 704), 329), ((8, 528), 271),
         ((7, 440), 249), ((5, 352), 219)],
}
# The item and second yield of each land's levy.
LEVY_GOODS = {1: (32032, [1, 6]), 2: (32022, [7, 10101]), 3: (32032, [7, 10212]), 4: (32022, [7, 10216])}


def levies():
    rows = []
    for level in range(1, 6):
        for land in LANDS:
            group = level * 10 + land["id"]
            item, second = LEVY_GOODS[land["id"]]
            base = GIVEN_LEVIES[11 if land["id"] % 2 else 12]
            cost_base = land["levy_cost"][0][2]
            for bracket, (place, ((count, amount), cost)) in enumerate(zip(BRACKETS, base), start=1):
                if group in GIVEN_LEVIES:
                    award, price = [[7, item, count], second + [amount]], cost
                else:
                    grow = 1 + 0.25 * (level - 1)
                    award = [[7, item, round(count * grow)], second + [round(amount * grow)]]
                    price = round(cost / base[0][1] * cost_base * (1 + 0.1 * (level - 1)))
                rows.append({"id": bracket * 1000 + group, "award_range": place, "award": award,
                             "cost": [[11, 0, price]]})
    return sorted(rows, key=lambda row: row["id"])


def supplies():
    return [
        {"id": 10, "name": "鼓舞", "desc": "本洞天争夺战伤害#G+5%%#（积分+2500），当前#G+%d%%#",
         "icon": "uires/icon/skill/2205.png", "limit_type": 1, "limit_num": 5, "score": 3000, "award": [1, 500],
         "cost": [[1, 11, 20], [1, 11, 30], [1, 11, 40], [1, 11, 50], [1, 11, 60]]},
        {"id": 20, "name": "门派鼓舞", "desc": "本洞天门派全体伤害#G+15%%#(个人积分+20万)",
         "icon": "uires/icon/skill/104.png", "limit_type": 2, "limit_num": 1, "score": 200000, "award": [1, 1500],
         "cost": [[1, 11, 998]]},
        {"id": 30, "name": "符兵", "desc": "增加符兵*1000", "icon": "uires/slg/icon_118.png", "limit_type": 0,
         "limit_num": 9999, "score": 0, "award": [11, 1000], "cost": [[1, 11, 20]]},
    ]


# ---- Award tiers of the boards: group (kind − 1) × 10 + land. Group 1 as the game gives it.
TIERS = [([1], "问鼎奖", 6500, 30, 10023, 6), ([2], "巅峰奖", 5000, 25, 10022, 5), ([3], "睥睨奖", 4000, 23, 11031, 5),
         ([4, 5], "傲视奖", 3500, 20, 11030, 4), ([6, 10], "精锐奖", 3000, 18, 10003, 4),
         ([11, 20], "勇士奖", 2700, 16, 10003, 4), ([21, 50], "拼搏奖", 2400, 15, 10003, 3),
         ([51, 100], "奋进奖", 2300, 14, 10003, 3), ([101, 300], "参与奖", 2100, 12, 10003, 2),
         ([301, 1000], "参与奖", 2000, 10, 10003, 2)]
GUILD_RANGES = [[1], [2], [3], [4, 5], [6, 10], [11, 15], [16, 20], [21, 30], [31, 50], [0]]


def awards():
    rows = []
    for kind in (1, 2, 3):
        for land in LANDS:
            group = (kind - 1) * 10 + land["id"]
            share = 1 + 0.1 * (land["id"] - 1) - (0.1 if kind == 2 else 0)
            for tier, (places, name, exp, item, icon, quality) in enumerate(TIERS, start=1):
                if kind == 3:
                    places = GUILD_RANGES[tier - 1]
                    name = "同门奖" if places == [0] else name
                given = group == 1
                rows.append({"id": tier * 100 + group, "award_range": places, "rank_name": name,
                             "award": [[6, 104, exp if given else round(exp * share)]],
                             "extra_award": [[7, 10148, item if given else round(item * share)]],
                             "award_icon": icon, "quality": quality})
    return sorted(rows, key=lambda row: row["id"])


# ---- What the contest log says (push 31323: a text and its values).
LOG_TEXTS = [
    {"id": 171, "title": "洞天", "content": "#G%s#率领门派#G%s#向%s发起了进攻！"},
    {"id": 172, "title": "洞天", "content": "#G%s#对%s的守军造成了#G%s#点伤害！"},
    {"id": 173, "title": "洞天", "content": "门派#G%s#攻占了%s，威震四方！"},
    {"id": 174, "title": "洞天", "content": "%s的守军已溃败，洞天易主在即！"},
    {"id": 175, "title": "洞天", "content": "#G%s#为门派#G%s#购买了门派鼓舞，全体伤害大增！"},
]


# ---- The lands' shops: page 1000 + land.
def shops():
    rows = []
    for land in LANDS:
        item = LEVY_GOODS[land["id"]][0]
        goods = [(item, 5, [[11, 0, 200]], 0, 1, 10), (10148, 2, [[1, 10, 60]], 2, 0, 5),
                 (10212, 3, [[11, 0, 150]], 0, 1, 20), (10216, 1, [[1, 10, 120]], 3, 0, 3)]
        for order, (tid, num, price, level, batch, times) in enumerate(goods, start=1):
            rows.append({"id": 100000 + land["id"] * 100 + order, "page": 1000 + land["id"], "item_id": tid,
                         "num": num, "price": price, "discount_price": price, "order": order, "reset_type": 1,
                         "person_times": times, "fairyLand_lv": level, "batch_buy": batch})
    return rows


# ---- The contest's boards, not listed in the rank view.
def boards():
    kinds = {1: ("攻方个人", "门派", "积分"), 2: ("守方个人", "门派", "积分"), 3: ("门派", "人数", "伤害")}
    return [{"tid": 1000 * land["id"] + kind, "name": f"{land['sName']}{name}榜", "desc": second, "order": 0,
             "rank_num": 1000, "rank_info": "争夺期间实时更新", "rank_date": 0, "is_show_on_rank": 0,
             "value_name_1": first, "value_name_2": second, "title_id": []}
            for land in LANDS for kind, (name, first, second) in kinds.items()]


# ---- What the contest's refusals say.
REFUSALS = [(31301001, "没有这处洞天"), (31302001, "今日点赞次数已用完"), (31302002, "该位置尚无征服者"),
            (31302003, "已经为这位征服者点过赞了"), (31322001, "没有这种物资"), (31322002, "该物资已达购买上限"),
            (31322003, "洞天争夺尚未开始"), (31322004, "符兵已达上限"), (31351001, "你没有该洞天的征收资格"),
            (31351002, "今日征收次数已用完"), (14000101, "只有征服者可以购买"), (14000102, "只有占领门派成员可以购买"),
            (14000103, "洞天等级不足")]


def main():
    write(SCRIPT, "WorldFairyLandConfig", lands())
    write(SCRIPT, "WorldFairyLandLvConfig", levels())
    write(SCRIPT, "WorldFairyLandRoundConfig", rounds())
    write(SCRIPT, "WorldFairyLandLevyConfig", levies())
    write(SCRIPT, "WorldFairyLandSupplyConfig", supplies())
    write(SCRIPT, "WorldFairyLandAwardConfig", awards())
    merge("LanguageConfig", "id", LOG_TEXTS)
    merge("ShopConfig", "id", shops())
    merge("RankConfig", "tid", boards())
    merge("MsgConfig", "id", [{"id": id, "event": 1, "text": text} for id, text in REFUSALS])
    merge("MonsterConfig", "id", guards())
    systems = [json.loads(text) for text in (CONFIG / "GameSystemConfig.jsonl").read_text(encoding="utf-8").splitlines()
               if text.startswith("{")]
    by_id = {row["id"]: row for row in systems}
    merge("GameSystemConfig", "id", [{**by_id[2007 + land["id"]], "name": land["sName"],
                                       "desc": f"与门派一同争夺{land['sName']}",
                                       "icon": f"uires/slg/cave_entry{land['id']}.png"} for land in LANDS])
    merge("ItemConfig", "tid", [{"tid": 32032, "name": "幽冥魂石", "desc": "酆都征收所得的魂石，可用于侍从升星",
                                 "type": 4, "color": 4, "icon": 10226, "page": 1, "sort": 86,
                                 "gain_type": [[20, 0, 5]]}])


if __name__ == "__main__":
    main()
