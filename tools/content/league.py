#!/usr/bin/env python3
"""Writes the guild's feature tables: the skill levels (LeagueSkillConfig), the job buffs (LeagueBuffConfig), the gift
box kinds and levels (LeagueGiftConfig, LeagueGiftLvConfig), the theme days with their guild and own tasks
(LeagueThemeDayConfig, LeagueThemeDayTaskConfig, LeagueSelfTaskConfig, LeagueThemeFixedDayConfig) and the token awards
(LeagueTokenAwardConfig)."""
from tables import write

SCRIPT = "league.py"
CONTRIBUTION, TOKEN = [11, 0], [11, 7]

# ---- Skills: five types, levels 0 to 60; six levels for each guild level.
SKILL_TOP = 60
SKILLS = [
    # type, name, icon, fight attribute, gain per level, word, skill book
    (1, "强攻", 101, 1, 25, "攻击力", 10143),
    (2, "铁壁", 102, 2, 20, "防御力", 10144),
    (3, "长生", 103, 0, 250, "生命值", 10145),
    (4, "灵慧", 104, 3, 20, "法防", 10146),
    (5, "疾风", 105, 4, 5, "先攻", 10147),
]


def skill_cost(lv, book):
    cost = [[*CONTRIBUTION, 50 if lv == 0 else 50 * lv]]
    if lv >= 4:
        cost.append([7, book, lv - 3])
    return cost


def skills():
    for kind, name, icon, attr, step, word, book in SKILLS:
        for lv in range(SKILL_TOP + 1):
            if lv == 0:
                desc = f"升级后主角{word.replace('力', '')}+{step}"
            elif lv == SKILL_TOP:
                desc = f"主角{word}+{step * lv}（已满级）"
            else:
                desc = f"主角{word}+{step * lv}（下一级+{step * (lv + 1)}）"
            yield {"id": kind * 10000 + lv, "type": kind, "lv": lv, "name": name, "desc": desc, "icon": icon,
                   "quality": min(5, 1 + lv // 12), "league_lv": max(1, (lv + 5) // 6),
                   "cost": skill_cost(lv, book) if lv < SKILL_TOP else [],
                   "attr": [[2, attr, step * lv]] if lv > 0 else []}


# ---- Job buffs
BUFFS = [
    (10001, 1, 1, 1, 0, [[1, 500, 201], [4, 500, 204]]),
    (10002, 1, 2, 2, 5, [[1, 700, 201], [4, 700, 204]]),
    (10003, 1, 3, 3, 10, [[1, 900, 201], [4, 900, 204]]),
    (10004, 1, 4, 4, 15, [[1, 1200, 201], [4, 1200, 204]]),
    (10005, 1, 5, 5, 20, [[1, 1500, 201], [4, 1500, 204]]),
    (20001, 2, 1, 1, 0, [[2, 500, 202]]),
    (20002, 2, 2, 2, 5, [[2, 700, 202]]),
    (20003, 2, 3, 3, 10, [[2, 900, 202]]),
    (20004, 2, 4, 4, 15, [[2, 1200, 202]]),
    (20005, 2, 5, 5, 20, [[2, 1500, 202]]),
]


def buffs():
    for id_, job, lv, quality, active, effects in BUFFS:
        yield {"id": id_, "job": job, "lv": lv, "quality": quality, "active_num": active, "buff_effect": effects}


# ---- Gift boxes
GIFTS = [
    (1, "初级门派礼", 1, 2, 40, 0, "", 0, 401, 100021),
    (2, "中级门派礼", 1, 3, 200, 0, "", 0, 402, 100022),
    (3, "高级门派礼", 1, 4, 500, 0, "", 0, 403, 100023),
    (4, "特级门派礼", 1, 5, 1000, 0, "", 0, 404, 100024),
    (5, "超级门派礼", 1, 6, 2000, 0, "", 0, 405, 100025),
    (101, "绿色大礼包", 2, 2, 5, 30000, "uires/icon/leaguegift/1.png", 2, 411, 100011),
    (102, "蓝色大礼包", 2, 3, 8, 30000, "uires/icon/leaguegift/2.png", 3, 412, 100012),
    (103, "紫色大礼包", 2, 4, 10, 30000, "uires/icon/leaguegift/3.png", 4, 413, 100013),
    (104, "橙色大礼包", 2, 5, 12, 30000, "uires/icon/leaguegift/4.png", 5, 414, 100014),
    (105, "红色大礼包", 2, 6, 15, 30000, "uires/icon/leaguegift/5.png", 6, 415, 100015),
]
GIFT_YIELDS = {1: "少量", 2: "一些", 3: "较多", 4: "大量", 5: "海量", 6: "极多"}


def gifts():
    for id_, name, kind, quality, score, progress, res, glow, drop, icon in GIFTS:
        desc = f"打开后可获得{GIFT_YIELDS[quality]}资源"
        if kind == 1:
            desc += "，门派每位成员都能获得一份，不在门派中则无法领取"
        yield {"id": id_, "sName": name, "desc": desc + "。", "icon": f"uires/icon/goods/{icon}.png",
               "quality": quality, "type": kind, "add_score": score, "max_progress": progress, "res": res,
               "effect_ani": glow, "drops": [drop]}


GIFT_LEVELS = [
    ([0, 1000], {101: 6000, 102: 3000, 103: 1000}),
    ([1001, 3000], {101: 5000, 102: 3500, 103: 1500}),
    ([3001, 6000], {101: 4000, 102: 4000, 103: 2000}),
    ([6001, 10000], {101: 4000, 102: 3000, 103: 2500, 104: 500}),
    ([10001, 15000], {101: 3000, 102: 3500, 103: 2700, 104: 800}),
    ([15001, 22000], {102: 6000, 103: 3000, 104: 1000}),
    ([22001, 30000], {102: 5300, 103: 3000, 104: 1200, 105: 500}),
    ([30001, 40000], {102: 4700, 103: 3000, 104: 1500, 105: 800}),
    ([40001, 50000], {102: 4200, 103: 3000, 104: 1800, 105: 1000}),
    ([50001, 0], {103: 6800, 104: 2000, 105: 1200}),
]


def gift_levels():
    for lv, (score, weights) in enumerate(GIFT_LEVELS, 1):
        yield {"id": lv, "score_range": score, "rand_list": [[k, w] for k, w in weights.items()]}


# ---- Theme days and their tasks
THEME_DAYS = [(1, "league_theme_1", 20), (2, "league_theme_2", 30), (3, "league_theme_3", 15),
              (4, "league_theme_4", 20), (5, "league_theme_5", 15)]
SIGN_IN = 1010100
# type, name, goal, ranked value, own label, stage targets, own targets, event, goto
RANKED = [
    (1, "斩妖除魔", "全门派击杀妖灵", "击杀数", "我的击杀:", [100, 300, 500, 800], [5, 10, 20, 30], 101, [12, 0]),
    (2, "同心闯关", "全门派通关主线关卡", "通关数", "我的通关:", [50, 150, 300, 500], [2, 5, 10, 15], 102, [3, 0]),
    (3, "广纳灵宠", "全门派招募灵宠", "招募数", "我的招募:", [40, 120, 250, 400], [2, 5, 10, 20], 103, [5, 0]),
    (4, "竞技争锋", "全门派挑战竞技场", "挑战数", "我的挑战:", [60, 180, 350, 600], [3, 5, 10, 15], 104, [21, 0]),
    (5, "勤修苦练", "全门派消耗体力", "体力", "我的消耗:", [2000, 6000, 12000, 20000], [60, 120, 240, 360], 105,
     [3, 0]),
]


def stages(targets):
    return [[stage, target] for stage, target in enumerate(targets, 1)]


def theme_tasks():
    yield {"id": SIGN_IN, "type": 0, "day_limit": [1, 0], "self_taskid": SIGN_IN + 1,
           "finish_list": stages([5, 10, 15, 20]),
           "award_list": [[s, [[*CONTRIBUTION, 20 * s], [7, 10100, s]]] for s in range(1, 5)],
           "name": "门派签到", "des": "门派成员签到", "help_desc": "门派成员每日签到，签到人数达到目标后，每位成员都可领取奖励。",
           "rank_title": "", "my_rank_value": "", "is_enable": 1, "is_rank": 0}
    for kind, name, goal, title, mine, targets, _, _, _ in RANKED:
        task = 1000000 + (kind + 1) * 10000 + 100
        yield {"id": task, "type": kind, "day_limit": [1, 0], "self_taskid": task + 1, "finish_list": stages(targets),
               "award_list": [[s, [[*CONTRIBUTION, 50 * s], [*TOKEN, 1], [7, 10357, 1]]] for s in range(1, 5)],
               "name": name, "des": goal, "help_desc": f"{goal}，达到各阶段目标后，每位成员都可领取阶段奖励。门派令牌计入门派令牌排行。",
               "rank_title": title, "my_rank_value": mine, "is_enable": 1, "is_rank": 1}


def self_tasks():
    yield {"id": SIGN_IN + 1, "event": 171, "value": [], "finish_list": [[1, 1]],
           "award": [[1, [[*CONTRIBUTION, 50], [7, 10100, 5]]]], "name": "门派签到1次", "Goto": [9, 0],
           "is_enable": 1, "themeday_taskid": SIGN_IN}
    for kind, name, goal, title, mine, _, targets, event, goto in RANKED:
        task = 1000000 + (kind + 1) * 10000 + 100
        yield {"id": task + 1, "event": event, "value": [], "finish_list": stages(targets),
               "award": [[s, [[*CONTRIBUTION, 30 * s], [*TOKEN, 1]]] for s in range(1, 5)],
               "name": f"{title.replace('数', '')}{targets[-1]}次" if kind != 5 else f"消耗体力{targets[-1]}",
               "Goto": goto, "is_enable": 1, "themeday_taskid": task}


def fixed_days():
    for day in range(1, 8):
        kind = (day - 1) % 5 + 1
        yield {"day": day, "themeday_id": kind, "task_list": [SIGN_IN, 1000000 + (kind + 1) * 10000 + 100]}


TOKEN_AWARDS = [(1, 100, [[1, 6, 200], [7, 10212, 5]]), (2, 300, [[1, 6, 300], [7, 10025, 2]]),
                (3, 500, [[1, 6, 500], [1, 0, 100]]), (4, 1000, [[1, 6, 500], [7, 10357, 2]]),
                (5, 1500, [[1, 6, 600], [7, 10357, 4]])]


def main():
    write(SCRIPT, "LeagueSkillConfig", skills())
    write(SCRIPT, "LeagueBuffConfig", buffs())
    write(SCRIPT, "LeagueGiftConfig", gifts())
    write(SCRIPT, "LeagueGiftLvConfig", gift_levels())
    write(SCRIPT, "LeagueThemeDayConfig",
          ({"id": i, "img_des": img, "weight": w, "tasktype_weight_list": [[i, 100]]} for i, img, w in THEME_DAYS))
    write(SCRIPT, "LeagueThemeDayTaskConfig", theme_tasks())
    write(SCRIPT, "LeagueSelfTaskConfig", self_tasks())
    write(SCRIPT, "LeagueThemeFixedDayConfig", fixed_days())
    write(SCRIPT, "LeagueTokenAwardConfig",
          ({"id": i, "num": n, "award_list": a, "name": f"获得{n}个令牌"} for i, n, a in TOKEN_AWARDS))


if __name__ == "__main__":
    main()
