"""Writes the activity tables: activities, the login, sign-in, investment and seven-day rewards, the tasks and the
world award chests."""
from attendants import chip_id
from tables import merge, write

SCRIPT = "activities.py"
GOLD, DIAMOND, SILVER = [1, 0], [1, 10], [1, 1]


def activity(id, name, content=(), **columns):
    row = {"id": id, "name": name, "content": list(content), "type": 0, "act_type": 0, "view_type": 1,
           "time_type": 0, "start_time": 0, "end_time": 0, "server_day": [[0, 0]], "show": 1, "order": id,
           "groupbuy_flag": 0, "show_att": 0, "icon": 1001, "bg": "bg_hd201", "desc_bg": "", "desc": "",
           "time_pos": [24, 16], "is_reset": 0, "channel_id": 0, "start_condition": []}
    row.update(columns)
    return row


def contents_of(rows, activity_id):
    return [row["id"] for row in sorted(rows, key=lambda row: row.get("order", 0)) if row["activity_id"] == activity_id]


WEEKLY_PACKS = [
    {"id": 1000901, "activity_id": 10009, "type": 15, "value": [1], "desc": "幸运周礼包",
     "award": [[7, 10212, 10], [1, 1, 200000]], "param": [1, 10, 300], "order": 1, "buy_limit": 1, "buy_limit_type": 5},
    {"id": 1000902, "activity_id": 10009, "type": 15, "value": [1], "desc": "进阶周礼包",
     "award": [[7, 10095, 10], [6, 104, 500]], "param": [1, 10, 680], "order": 2, "buy_limit": 1, "buy_limit_type": 5},
    {"id": 1000903, "activity_id": 10009, "type": 15, "value": [1], "desc": "至尊周礼包",
     "award": [[7, 10232, 1], [7, 10067, 5]], "param": [1, 10, 1280], "order": 3, "buy_limit": 1,
     "buy_limit_type": 5},
]

def content(id, activity_id, type, desc, award=(), **columns):
    row = {"id": id, "activity_id": activity_id, "type": type, "value": [1], "desc": desc,
           "award": [list(triple) for triple in award], "order": id % 100}
    row.update(columns)
    return row


# Bowl rows as shipped: each cast is {condition kind, threshold, cost}; the multipliers and drops are the server's.
VIP_CASTS = [[1, 0, 88], [1, 1, 388], [1, 2, 1388], [1, 3, 3888], [1, 4, 8888]]
RECHARGE_CASTS = [[2, 60, 88], [2, 300, 328], [2, 1000, 888], [2, 3000, 1588]]
MULTIPLIERS = [12000, 13000, 15000, 16000, 18000, 20000]


def bowls():
    def bowl(id, content_id, casts):
        return {"id": id, "act_con_id": content_id, "desc": "聚宝盆", "con_list": casts, "multi_list": MULTIPLIERS,
                "drop_list": [[12000, 40, 13000, 30, 15000, 20, 20000, 10] for _ in casts]}
    return [bowl(10005, 1000501, VIP_CASTS), bowl(10006, 1000601, VIP_CASTS), bowl(10008, 1000801, RECHARGE_CASTS),
            bowl(9008, 900801, RECHARGE_CASTS)]


def wheels():
    slots = [[1, 0, 88, 0, 0], [7, 10032, 5, 0, 0], [1000, 0, 500, 0, 0], [7, 10095, 10, 0, 0], [1, 1, 50000, 0, 0],
             [1001, 0, 1, 0, 0], [7, 10067, 2, 0, 0], [1000, 0, 100, 0, 0], [7, 10212, 10, 0, 0], [1, 10, 50, 0, 0]]
    return [{"id": 10001, "act_con_id": 1000101, "name": "幸运转盘", "desc": "转动转盘赢取奖池", "droplist": slots,
             "base_pool": 10000, "in_pool": 1, "vip_add_times": [[0, 10], [3, 20], [6, 50]], "cost_item_id": 10998,
             "cost_gold": 20, "title_res": "font_zp001", "tips": "随机获得一件珍稀道具",
             "help_tips": "每次转动消耗一张转盘券，没有时消耗元宝；奖池奖励按比例分得当日奖池。"}]


# Time windows of the meal gift: {start minute, length in minutes, mana, make-up price in gold}.
MANA_WINDOWS = [720, 120, 60, 20, 1080, 120, 60, 20, 1260, 120, 60, 20]
PICK_PARAM = [2402, 2505, 2408, 2412]
# The four-pick-one's weeks: its preview's and its choice's, and the exclusive recruitment's beside them.
PICK_START, PICK_END = 1741132800, 1893456000
# The contents that the pools of the chosen attendant and the chests' previews of the four-pick-one wait for.
PICK_RECRUITMENT, CHEST_WEEK = 2000401, 160401

# Group-buy tiers: {activity, threshold, rewards, personal conditions}. Goto holds two jumps: where a missing
# attendant or recharge is found, then where VIP levels are.
GROUP_BUY_GOTO = [70, 0, 70, 0]
GROUP_BUY_TIERS = [
    content(2002000 + n, 20020, 1, f"全服购买周卡{count}次", award, value=[count], price=count * 10, icon=1001,
            Goto=GROUP_BUY_GOTO, order=n, **conditions)
    for n, (count, award, conditions) in enumerate([
        (1, [[1, 10, 60]], {}), (5, [[1, 10, 120], [7, 10212, 5]], {}),
        (20, [[1, 10, 300], [7, 10232, 1]], {"need_recharge": 2})], 1)] + [
    content(2002100 + n, 20021, 1, f"全服购买月卡{count}次", award, value=[count], price=count * 10, icon=1001,
            Goto=GROUP_BUY_GOTO, order=n, **conditions)
    for n, (count, award, conditions) in enumerate([
        (1, [[1, 10, 100]], {}), (5, [[1, 10, 200], [7, 10095, 10]], {"need_recharge": 3}),
        (20, [[1, 10, 500], [7, 10232, 1]], {"vip": 3})], 1)] + [
    content(2002200 + n, 20022, 1, f"全服充值{count}次", award, value=[count], price=count * 10, icon=1001,
            Goto=GROUP_BUY_GOTO, order=n, **conditions)
    for n, (count, award, conditions) in enumerate([
        (1, [[1, 10, 88]], {}), (3, [[7, 10212, 10]], {"need_att": 2505}), (5, [[1, 10, 288]], {"vip": 2}),
        (10, [[7, 10232, 1], [1, 1, 200000]], {"need_att": 2402, "vip": 1}), (30, [[8, 2505, 1]], {"need_recharge": 1})],
        1)]

CONTENTS = [
    content(6001, 6, 6, "绑定手机号码", [[1, 10, 100], [7, 10032, 5]]),
    content(7001, 7, 5, "完成实名认证", [[1, 10, 100], [1, 1, 50000]]),
    content(8001, 8, 3, "累计登录奖励", value=[1]),
    content(9001, 9001, 7, "关注公众号领取礼包", [[1, 10, 50]]),
    content(100101, 10, 4, "开服狂欢，活动多多", Goto=[12, 0]),
    content(100102, 10, 2, "输入兑换码领取礼包", [[1, 10, 100]]),
    content(1301, 13, 9, "限时超值礼包", [[1, 10, 600], [7, 10212, 20]], recharge_id=17, price=128, buy_limit=1,
            buy_limit_type=2, discount=3),
    content(1401, 14, 1, "每日定时领取体力", [[9, 2, 60]], param=MANA_WINDOWS),
    content(901, 9, 2, "输入兑换码领取礼包", [[1, 10, 100]]),
    content(1501, 15, 10, "每日签到"),
    content(900201, 9002, 8, "加入官方玩家群"),
    content(900701, 9007, 21, "填写问卷领取奖励", [[1, 10, 50]]),
    *GROUP_BUY_TIERS,
    content(1601, 16, 1, "累计登录3天", [[7, 10212, 5]], value=[3]),
    content(1602, 16, 1, "累计登录5天", [[8, 2402, 1]], value=[5]),
    content(2101, 21, 1, "通关精英关卡10次", [[7, 10095, 10]], value=[10]),
    content(2201, 22, 1, "投资计划", [[1, 10, 400]]),
    content(2701, 27, 1, "累计充值60钻石", [[7, 10226, 5]], value=[60], need_recharge=1),
    content(2901, 29, 11, "限时补给箱", [[1, 1, 30000]], buy_limit=3),
    content(21402, 214, 4, "更新内容：新增活动中心", Goto=[12, 0]),
    content(22501, 225, 1, "首次充值任意金额", [[1, 10, 200], [7, 10212, 10]], need_recharge=1),
    *[content(900300 + n, 9003, 1, f"购买基金后累计登录{days}天", [[1, 10, gold]], value=[days], need_recharge=5,
              order=n) for n, (days, gold) in enumerate([(1, 300), (3, 500), (5, 800), (7, 1200), (10, 2000)], 1)],
    *[content(900520 + n, 9003, 1, f"全服购买基金{count}人", [[1, 1, 50000 * n]], value=[count], order=10 + n)
      for n, count in enumerate([10, 50, 100], 1)],
    *[content(22300 + n, 223, 1, f"连续充值{days}天", award, value=[days], sub_type=1, order=n)
      for n, (days, award) in enumerate([(1, [[1, 10, 100], [7, 10212, 5]]), (3, [[1, 10, 300], [7, 10095, 10]]),
                                         (5, [[7, 10232, 2], [1, 10, 500]])], 1)],
    *[content(22310 + n, 223, 1, f"累计充值{amount}钻石", award, value=[1, amount], sub_type=2, order=10 + n,
              desc2=f"活动期间累计充值{amount}钻石即可领取")
      for n, (amount, award) in enumerate([(300, [[1, 1, 200000], [7, 10232, 1]]),
                                           (980, [[7, 10067, 5], [1, 10, 300]]),
                                           (1980, [[7, 10209, 10], [1, 10, 600]])], 1)],
    content(900501, 9005, 4, "前往充值", Goto=[20, 0]),
    *[content(900510 + n, 9005, 1, f"累计充值{amount}钻石", [[1, 10, amount // 5], [7, 10212, n * 5]], value=[amount],
              order=n, Goto=[20, 0]) for n, amount in enumerate([60, 300, 980, 1980], 1)],
    content(900601, 9006, 4, "前往消费", Goto=[70, 0]),
    *[content(900610 + n, 9006, 1, f"累计消费{amount}元宝", [[1, 1, amount * 100], [7, 10095, n * 5]],
              value=[amount], order=n) for n, amount in enumerate([100, 500, 1000], 1)],
    content(900801, 9008, 23, "充值聚宝", []),
    content(1000101, 10001, 12, "幸运转盘", []),
    content(1000601, 10006, 13, "VIP聚宝", []),
    *[content(2000500 + n, 20005, 28, f"击杀恶灵{count}只", [[7, 10095, 5 * n], [1, 1, 20000 * n]], value=[count],
              order=n, Goto=[2001, 1])
      for n, count in enumerate([10, 30, 60], 1)],
    # The honourable gifts: packs for money on sub-tab 1, a shop paid in 蓬莱令 on sub-tab 2.
    content(2000901, 20009, 9, "尊享礼包", [[1, 10, 300], [7, 10232, 1], [1, 16, 200]], recharge_id=16, buy_limit=1,
            buy_limit_type=5, sub_type=1, order=1),
    content(2000902, 20009, 9, "尊享每日礼包", [[1, 10, 350], [7, 10212, 10], [1, 16, 100]], recharge_id=17,
            buy_limit=2, buy_limit_type=1, sub_type=1, order=2, discount=8),
    *[content(2000910 + n, 20009, 15, name, [award], param=cost, buy_limit=limit, buy_limit_type=1, sub_type=2,
              order=10 + n, discount=discount)
      for n, (name, award, cost, limit, discount) in enumerate([
          ("建造符五张", [7, 10212, 5], [1, 16, 60], 5, 0),
          ("玉髓十份", [7, 10095, 10], [1, 16, 80], 3, 0),
          ("迁城令一枚", [7, 10232, 1], [1, 16, 150, 7, 10032, 2], 1, 7)], 1)],
    # While the four-pick-one runs, the pools of the chosen attendant are open and the award chests show and give its
    # shards; later, a week of chests that give more of their own kind.
    content(PICK_RECRUITMENT, 20004, 4, "前往专属招募", Goto=[1006, 0]),
    content(CHEST_WEEK, 1604, 4, "前往开启宝箱", Goto=[404, 0]),
    # The preview runs the activity's first two weeks (`trg_time` days), the choice's activity the rest.
    content(2001601, 20016, 26, "四选一侍从预告", [], param=PICK_PARAM, trg_time=[14]),
    content(2001602, 20016, 27, "四选一侍从", [[7, 10212, 10]], param=PICK_PARAM, trg_time=[14]),
    *[content(2001700 + n, 20017, 25, name, [award], param=cost, buy_limit=limit, buy_limit_type=kind, order=n)
      for n, (name, award, cost, limit, kind) in enumerate([
          ("兑换侍从经验丹", [7, 10095, 5], [7, 10032, 2], 10, 1),
          ("兑换大量银两", [1, 1, 100000], [1, 0, 50], 5, 2),
          ("兑换精炼石", [7, 10212, 1], [7, 10032, 1, 1, 1, 10000], 0, 0)], 1)],
]

# The seven-day event's first three days: two goals in each of a day's three activities, counted by `event`
# (1 the main dungeon's section, 2 the level, 3 attendants owned, 4 power, 5 login days, 6 the recharge in diamonds).
SEVEN_DAY_GOALS = {
    41: [("角色等级达到20级", 2, 20, [12, 0]), ("角色等级达到30级", 2, 30, [12, 0])],
    61: [("通关主线第20关", 1, 20, [12, 0]), ("通关主线第40关", 1, 40, [12, 0])],
    71: [("累计登录1天", 5, 1, []), ("累计登录2天", 5, 2, [])],
    42: [("拥有5名侍从", 3, 5, [1006, 0]), ("拥有8名侍从", 3, 8, [1006, 0])],
    62: [("战力达到5万", 4, 50000, [7, 0]), ("战力达到10万", 4, 100000, [7, 0])],
    72: [("累计充值60钻石", 6, 60, [20, 0]), ("累计充值300钻石", 6, 300, [20, 0])],
    43: [("角色等级达到35级", 2, 35, [12, 0]), ("角色等级达到40级", 2, 40, [12, 0])],
    63: [("通关主线第60关", 1, 60, [12, 0]), ("通关主线第80关", 1, 80, [12, 0])],
    73: [("累计登录3天", 5, 3, []), ("累计登录4天", 5, 4, [])],
}
SEVEN_DAY_AWARDS = [[[1, 1, 30000], [7, 10095, 3]], [[1, 10, 50], [7, 10212, 3]]]
CONTENTS += [content(activity * 100 + n, activity, 1, desc, SEVEN_DAY_AWARDS[n - 1], value=[goal], event=event,
                     Goto=goto, order=n)
             for activity, goals in SEVEN_DAY_GOALS.items() for n, (desc, event, goal, goto) in enumerate(goals, 1)]

# Contents that the shipped activities already list, with their activity.
SHIPPED_CONTENTS = {9107: [910701, 910702, 910703, 910704, 910705, 910706], 9999: [999901, 999902],
                    9201: [21301, 21401, 21501]}


def activities():
    weekly = contents_of(WEEKLY_PACKS, 10009)
    rows = [
        activity(6, "绑定手机", type=2, content=[6001]),
        activity(7, "实名认证", type=2, content=[7001]),
        activity(8, "每日登录", type=2, content=[8001]),
        activity(9, "福利", type=2, content=[901], desc="输入兑换码，领取专属福利"),
        activity(10, "活动公告", type=1, content=contents_of(CONTENTS, 10), desc="新服开启，精彩活动不停歇"),
        activity(13, "限时礼包", type=1, time_type=3, content=[1301]),
        activity(14, "限时好礼", type=2, content=[1401]),
        activity(15, "每日签到", type=2, view_type=5, content=[1501]),
        activity(16, "哪吒降世", type=1, content=contents_of(CONTENTS, 16)),
        activity(21, "哪吒试炼", type=1, content=contents_of(CONTENTS, 21)),
        activity(22, "投资计划", type=1, view_type=6, content=[2201]),
        activity(27, "哪吒宝库", type=1, content=contents_of(CONTENTS, 27)),
        activity(29, "限时补给", type=1, time_type=3, content=[2901]),
        activity(214, "更新公告", type=1, content=[21402], desc="新版本已更新，快来看看吧"),
        activity(225, "首充好礼", type=1, content=[22501]),
        activity(9001, "关注公众号", type=2, content=[9001], desc="关注公众号“%s”，领取专属礼包"),
        activity(9002, "玩家群", type=2, content=[900201], bg="bg_hd301", desc="加入官方玩家群，与道友一起论道"),
        activity(9003, "成长基金", type=1, view_type=3, content=contents_of(CONTENTS, 9003)),
        activity(223, "连续充值", type=1, view_type=4, content=contents_of(CONTENTS, 223),
                 desc="每日充值任意金额累计天数，累计充值达到目标，均可领取丰厚奖励"),
        activity(9005, "累计充值", type=1, content=contents_of(CONTENTS, 9005), bg="bg_hd202", time_type=2,
                 start_time=1, end_time=7),
        activity(9006, "累计消费", type=1, content=contents_of(CONTENTS, 9006), bg="bg_hd203", time_type=2,
                 start_time=1, end_time=7),
        activity(9007, "问卷调查", type=2, content=[900701], bg="bg_hd301", desc="填写问卷，说出你的想法，领取元宝"),
        activity(9008, "充值聚宝盆", type=1, content=[900801],
                 desc="累计充值达到各档即可聚宝，每次聚宝返还1.2至2倍元宝"),
        activity(9107, "精英关卡累星", type=1, content=SHIPPED_CONTENTS[9107]),
        activity(9201, "境界礼包", type=0, show=0, content=SHIPPED_CONTENTS[9201]),
        activity(9999, "特惠礼包", type=0, show=0, time_type=3, content=SHIPPED_CONTENTS[9999]),
        activity(10001, "幸运转盘", type=1, show=0, content=[1000101]),
        activity(10006, "VIP聚宝盆", type=1, content=[1000601],
                 desc="VIP等级越高聚宝次数越多，每次聚宝返还1.2至2倍元宝"),
        activity(10009, "每周礼包", type=1, time_type=5, start_time=1, end_time=1, server_day=[[0, 1]], content=weekly),
        activity(20005, "击杀恶灵排行", type=1, view_type=6, content=contents_of(CONTENTS, 20005)),
        activity(20006, "击杀恶灵排行", type=1, view_type=6),
        activity(20007, "击杀恶灵排行", type=1, view_type=6),
        activity(20008, "击杀恶灵排行", type=1, view_type=6),
        activity(20009, "尊享礼包", type=1, act_type=10, view_type=6, content=contents_of(CONTENTS, 20009)),
        activity(20016, "四选一", type=1, content=[2001601, 2001602], time_type=1, start_time=PICK_START,
                 end_time=PICK_END, bg="bg_hd212", desc_bg="bg_hd213", desc="选择一名侍从，开启专属招募与兑换"),
        # Their entries are the pools and the chests, so neither hub lists them.
        activity(20004, "专属招募", type=1, show=0, content=[PICK_RECRUITMENT], time_type=1, start_time=PICK_START,
                 end_time=PICK_END, desc="所选侍从的专属招募开启中"),
        activity(1604, "宝箱奇遇", type=1, show=0, content=[CHEST_WEEK], time_type=1, start_time=PICK_END,
                 end_time=PICK_END + 7 * 86400, desc="开启大荒宝箱，额外获得珍稀材料"),
        activity(20017, "限时兑换", type=1, content=contents_of(CONTENTS, 20017), desc="消耗道具兑换珍稀奖励"),
        *[activity(20020 + n, name, type=0, show=0, groupbuy_flag=kind, show_att=2402, time_type=2, start_time=1,
                   end_time=60, desc=desc, desc_bg="font_tg00" + str(n + 1), bg="bg_hd204",
                   content=contents_of(CONTENTS, 20020 + n))
          for n, (name, kind, desc) in enumerate([
              ("全民团购", 2, "全服周卡购买次数达标，人人可领"), ("超值团购", 3, "全服月卡购买次数达标，人人可领"),
              ("豪华团购", 5, "全服充值次数达标，满足条件即可领取")])],
    ]
    for day in range(1, 8):
        for base, name in ((40, "每日目标"), (60, "每日挑战"), (70, "每日福利")):
            rows.append(activity(base + day, f"{name}{day}", show=0, time_type=2, start_time=day, end_time=14,
                                 content=contents_of(CONTENTS, base + day)))
    # Contents that are not written yet are left out of their activity's list until they are.
    known = set(weekly).union(*SHIPPED_CONTENTS.values(), (row["id"] for row in CONTENTS))
    for row in rows:
        row["content"] = [id for id in row["content"] if id in known]
    return rows


def login_days():
    names = ["大量银两", "精英侍从", "大量元宝", "内丹礼包", "法宝碎片", "道行丹", "绝世侍从"]
    awards = [[[1, 1, 100000], [7, 10095, 5]], [[8, 2402, 1], [1, 0, 50]], [[1, 10, 200], [7, 10032, 5]],
              [[7, 10212, 10], [1, 1, 100000]], [[7, 10226, 5], [7, 10095, 10]], [[6, 104, 500], [1, 0, 100]],
              [[8, 2505, 1], [1, 10, 300], [7, 10067, 3]]]
    rows = [{"id": day, "desc": f"登录{day}天送“{names[day - 1]}”", "img_icon": f"icon_qr0{day}",
             "img_name": f"font_qr00{day}", "award": awards[day - 1]} for day in range(1, 8)]
    for day in range(8, 66):
        big = day % 10 == 0
        award = [[1, 1, 50000 + 1000 * day], [1, 0, 100 if big else 50]]
        if big or day % 5 == 0:
            award.append([7, 10067, 2 if big else 1])
        rows.append({"id": day, "desc": f"登录{day}天送“{'大量元宝' if big else '大量银两'}”", "img_icon": "",
                     "img_name": "", "award": award})
    return rows


def sign_days():
    rows = []
    for month in (1, 2, 3):
        first_item = [1, 2, 3, 4, 5, 6, 8] if month == 1 else [2, 3, 4, 5, 6, 8, 10]
        second = 10216 if month == 2 else 10212
        for day in range(1, 32):
            cycle, place = divmod(day - 1, 5)
            award = [lambda: [7, 10250, first_item[cycle]], lambda: [7, second, [12, 24, 36, 48, 60, 60][cycle]],
                     lambda: GOLD + [[80, 80, 90, 90, 100, 100][cycle]],
                     lambda: [1, 12, [240, 270, 300, 330, 360, 390][cycle]],
                     lambda: [7, 10036, 2 if day == 30 else 1]][place]()
            rows.append({"id": month * 100 + day, "sign_award": [award]})
    return rows


INVEST_DAYS = [([1, 10, 400], [20, 1, 80000]), ([1, 0, 120], [20, 2, 80000]), ([1, 0, 120], [7, 10127, 38]),
               ([1, 0, 128], [1, 12, 588]), ([1, 0, 128], [1, 13, 588]), ([1, 0, 152], [7, 10278, 10]),
               ([1, 0, 152], [7, 10232, 1])]


def invest_days():
    return [{"id": rnd * 10 + day, "award": [list(main), list(extra)]}
            for rnd in range(1, 5) for day, (main, extra) in enumerate(INVEST_DAYS, 1)]


DAY_NAMES = ["一", "二", "三", "四", "五", "六", "七"]
SEVEN_RULES = [
    ("以普通关卡进度进行排行，排名越高奖励越丰厚！（邮件发放奖励）", 1002),
    ("以单个侍从最高战力进行排行，排名越高奖励越丰厚！（邮件发放奖励）", 1025),
    ("以侍从内丹总评分进行排行（极品内丹100分，完美50分，优秀20分，普通10分，劣质5分），排名越高奖励越丰厚！（邮件发放奖励）", 1015),
    ("以法宝总战力进行排行，排名越高奖励越丰厚！（邮件发放奖励）", 1003),
    ("以道行进度进行排行，排名越高奖励越丰厚！（邮件发放奖励）", 1004),
    ("以总战力进行排行，排名越高奖励越丰厚！（邮件发放奖励）", 1005),
    ("以总战力进行排行，排名越高奖励越丰厚！（邮件发放奖励）", 1006),
]


def rank_bands(scale):
    silver = lambda n: [1, 1, n * scale]
    return [[1, 1, [[17, 180111, 1], silver(500000)]], [2, 2, [silver(300000), [7, 10095, 20]]],
            [3, 3, [silver(200000), [7, 10095, 15]]], [4, 5, [silver(150000), [7, 10095, 10]]],
            [6, 10, [silver(100000), [7, 10095, 5]]], [11, 20, [silver(50000), [7, 10095, 2]]]]


def seven_days():
    rows = []
    for day in range(1, 15):
        place = (day - 1) % 7
        rule, icon = SEVEN_RULES[place]
        rows.append({"id": day, "name": f"第{DAY_NAMES[place]}天", "icon": icon, "bg": "bg_hd204", "desc": rule,
                     "act_flag": 0 if day <= 7 else 1, "activity_id_1": 61 + place, "activity_id_2": 41 + place,
                     "activity_id_3": 71 + place, "start_date": place + 1, "rank_id": 101 + place,
                     "rank_award": rank_bands(1), "shop_id": 1015 + place, "email_id": 90 + place})
    return rows


SEVEN_AWARDS = [[[1, 1, 50000], [7, 10212, 5]], [[7, 10095, 10], [7, 10127, 10]], [[7, 10207, 10], [1, 6, 300]],
                [[7, 10101, 500], [7, 10229, 2]], [[7, 10010, 1], [1, 0, 88]], [[7, 10232, 1], [1, 1, 300000]]]


def seven_awards():
    return [{"id": flag * 100 + n, "act_flag": flag, "score": score, "award": award}
            for flag, scores in ((0, [10, 20, 30, 50, 70, 90]), (1, [10, 20, 30, 40, 55, 70]))
            for n, (score, award) in enumerate(zip(scores, SEVEN_AWARDS), 1)]


# The seven-day event's goods of each day: sold by id, a few times a player, at a discount.
SEVEN_GOODS = [(10212, 10, 300, 120, 3), (10095, 20, 400, 160, 2), (10232, 1, 980, 388, 1), (10226, 10, 500, 200, 2),
               (10067, 5, 600, 240, 2), (10208, 3, 680, 268, 2), (10010, 1, 1280, 518, 1)]


def seven_goods():
    return [{"id": 1015 + place, "page": 0, "item_id": item, "num": num, "price": [[1, 10, price]],
             "discount_price": [[1, 10, now]], "reset_type": 2, "person_times": times}
            for place, (item, num, price, now, times) in enumerate(SEVEN_GOODS)]


def daily(id, desc, icon, order, event, value, award, goto, **columns):
    row = {"id": id, "name": desc, "desc": desc, "icon": f"uires/icon/task/{icon}.png", "order": order, "score": 5,
           "type": 1, "event": event, "stat_type": 1, "auto_accept": 0, "auto_sumbit": 1, "dh_lv": 0, "dup": 0,
           "castle_limit": 0, "vip_lv": 0, "value": value, "award": award, "Goto": goto, "is_enable": 1}
    row.update(columns)
    return row


def daily_tasks():
    return [
        daily(2, "领取周卡奖励", 102, 1, 13, [1], [[1, 10, 100]], [70, 0], type=3),
        daily(1, "领取月卡奖励", 101, 2, 13, [1], [[7, 10067, 1], [1, 0, 100]], [70, 0], type=2),
        daily(100, "世界频道聊天1次", 15, 101, 57, [0, 1], [[7, 10226, 1], [1, 1, 10000]], [4, 0]),
        daily(101, "结界通灵3次", 5, 102, 58, [0, 3], [[1, 1, 10000], [7, 10095, 2]], [1006, 0]),
        daily(102, "升级侍从2级", 8, 103, 9, [0, 2, 2], [[1, 1, 10000], [1, 6, 30]], [99, 0]),
        daily(103, "淬炼10次内丹", 10, 104, 77, [0, 10], [[1, 1, 10000], [7, 10095, 2]], [99, 0]),
        daily(104, "挑战普通关卡3次", 1, 105, 1, [0, 3], [[1, 1, 10000], [7, 10032, 2]], [12, 0]),
        daily(105, "使用道具1次", 11, 106, 30, [0, 1], [[1, 1, 10000]], [99, 0]),
        daily(106, "升级建筑1次", 12, 107, 40, [0, 1], [[20, 1, 5000], [20, 2, 5000]], [1007, 0], castle_limit=3),
        daily(107, "挑战竞技场2次", 6, 108, 20, [0, 2], [[1, 1, 10000], [1, 6, 30]], [1003, 0], dh_lv=1100),
        daily(108, "挑战精英关卡2次", 2, 109, 2, [0, 2], [[1, 1, 10000], [7, 10095, 2]], [12, 1], dup=140),
        daily(250, "VIP每日福利", 103, 90, 100, [0, 1], [[1, 10, 50]], [], vip_lv=1),
    ]


ACTIVE_BOXES = [(25, [[1, 0, 20], [7, 10032, 10], [7, 10280, 2]]),
                (50, [[1, 0, 20], [6, 104, 500], [1, 1, 50000], [7, 10280, 3]]),
                (75, [[6, 104, 700], [1, 0, 30], [1, 1, 100000], [7, 10280, 5]]),
                (100, [[6, 104, 800], [1, 0, 30], [7, 10067, 1], [7, 10025, 1]])]


def ach(id, type, name, icon, target, award, goto, pre, nxt, desc_param=0):
    return {"id": id, "type": type, "name": name, "desc_param": desc_param, "icon": f"uires/icon/task/{icon}.png",
            "value": [0, target], "award": award, "Goto": goto, "is_enable": 1, "pre_id": pre, "next_id": nxt,
            "lv": 1, "max_lv": 1, "castle_limit": 1}


def achievements():
    targets = [10000, 50000, 100000, 200000, 300000, 400000, 500000, 600000]
    rows = [ach(200 + n, 1, 1, 3, target, [[1, 0, 10], [1, 3, 1]], [7, 0], 200 + n - 1 if n > 1 else 0,
                200 + n + 1 if n < len(targets) else 0) for n, target in enumerate(targets, 1)]
    ranks = [1100, 1200, 1300, 2100]
    rows += [ach(1000 + n, 10, 2, 9, 1, [[6, 104, 100 * n], [1, 1, 20000 * n]], [53, 0], 1000 + n - 1 if n > 1 else 0,
                 1000 + n + 1 if n < len(ranks) else 0, desc_param=n) for n, _ in enumerate(ranks, 1)]
    return rows


ACH_STAGES = [(20, [[1, 0, 20], [7, 10003, 2]]), (50, [[1, 0, 50], [7, 10003, 5], [7, 15002, 1]]),
              (100, [[1, 0, 100], [7, 10003, 10], [1, 1, 500000]]), (150, [[1, 0, 150], [7, 10003, 10], [7, 15102, 1]]),
              (200, [[1, 0, 150], [7, 10003, 20], [1, 1, 500000]]), (250, [[1, 0, 200], [7, 10003, 20], [7, 15104, 1]]),
              (300, [[1, 0, 200], [7, 10003, 30]]), (350, [[1, 0, 300], [7, 10003, 30], [7, 15101, 1]]),
              (400, [[1, 0, 300], [7, 10003, 40]]), (450, [[1, 0, 400], [7, 10003, 40], [7, 10100, 80]]),
              (500, [[1, 0, 500], [7, 10003, 50], [7, 10209, 20]])]

AREA_TASKS = [
    (101, "升至御灵居士1星", [1100, 1], [[20, 1, 1000], [20, 2, 1000]], [53, 1]),
    (201, "升至御灵方士1星", [2100, 1], [[1, 1, 50000], [6, 104, 100]], [53, 1]),
    (202, "女娲石升至6级", [11, 6], [[20, 1, 3000], [20, 2, 3000]], [1007, 1]),
    (203, "击杀2级恶灵首领", [2, 3, 1], [[20, 1, 5000], [20, 2, 5000]], [2001, 1]),
    (301, "升至御灵天师1星", [3100, 1], [[1, 1, 100000], [6, 104, 300]], [53, 1]),
    (302, "拥有20件60级装备", [60, 20], [[1, 1, 150000]], [91, 1]),
    (303, "通关副本第7章", [140], [[20, 1, 10000], [20, 2, 10000]], [12, 1]),
    (304, "击杀4级恶灵首领", [4, 3, 1], [[20, 1, 15000], [20, 2, 15000]], [2001, 1]),
    (401, "升至御灵上师1星", [4100, 1], [[1, 1, 500000], [6, 104, 600]], [53, 1]),
    (402, "女娲石升至17级", [11, 17], [[20, 3, 30000], [20, 4, 5000]], [1007, 1]),
    (403, "战力达30万", [300000], [[1, 6, 1000], [1, 2, 100000]], [7, 0]),
    (404, "击杀7级恶灵首领", [7, 3, 1], [[20, 1, 100000], [20, 2, 100000]], [2001, 1]),
    (501, "升至御灵妙真1星", [6100, 1], [[1, 1, 800000], [6, 104, 1000]], [53, 1]),
    (502, "拥有20件90级装备", [90, 20], [[1, 1, 1000000]], [91, 1]),
    (503, "通关副本第12章", [290], [[20, 1, 200000], [20, 2, 200000]], [12, 1]),
    (504, "击杀10级恶灵首领", [10, 3, 1], [[20, 3, 50000], [20, 4, 10000]], [2001, 1]),
    (601, "升至御灵地仙1星", [8100, 1], [[1, 1, 1000000], [6, 104, 1500]], [53, 1]),
    (602, "战力达100万", [1000000], [[1, 6, 2000], [1, 2, 1000000]], [7, 0]),
    (603, "拥有20件110级装备", [110, 20], [[1, 1, 1500000]], [91, 1]),
    (604, "击杀13级恶灵首领", [13, 3, 1], [[20, 3, 100000], [20, 4, 30000]], [2001, 1]),
    (701, "位列仙班，未知的目标", [99999, 1], [[1, 1, 2000000], [6, 104, 1500]], [53, 1]),
    (702, "战力提升至顶峰", [99999, 1], [[1, 6, 3000], [1, 2, 2000000]], [7, 0]),
    (703, "侍从内丹：极致的追求", [99999, 1], [[1, 1, 2000000]], [55, 0]),
    (704, "法宝培养至满级", [99999, 1], [[1, 12, 1000]], [64, 0]),
]

PICK_ATTENDANTS = PICK_PARAM
# What a chest's fourth cell shows while the four-pick-one runs: the shards of the attendant that the player chose.
# As many as a chest gives of another attendant's shards.
PICK_DROP_SHOWS = [{"id": 72000101 + n, "showlist": [[7, chip_id(att), 5]]} for n, att in enumerate(PICK_ATTENDANTS)]


def chest(id, name, quality, need_time, cost_gold, silver, soul_fire, drop3):
    picks = [[PICK_RECRUITMENT, att, [72000101 + n]] for n, att in enumerate(PICK_ATTENDANTS)]
    picks += [[CHEST_WEEK, att, [35400 + quality, 35501 + 10 * n + quality - 1]]
              for n, att in enumerate(PICK_ATTENDANTS)]
    return {"id": id, "name": name, "quality": quality, "need_time": need_time, "cost_gold": cost_gold,
            "silver_award": silver, "soul_fire_award": soul_fire, "drop3": [7, drop3, 0], "act_4pick1": picks,
            "act_content_id": [900501, 900601], "drop4": [7, 10998, 0]}


def chests():
    return [chest(101, "居士白银宝箱", 2, 3600, 20, [30000, 45000], [150, 225], 10994),
            chest(102, "居士黄金宝箱", 3, 7200, 40, [46000, 69000], [230, 345], 10995),
            chest(1001, "居士青铜宝箱", 1, 7200, 36, [30000, 45000], [150, 225], 10994),
            chest(1002, "居士白银宝箱", 2, 10800, 60, [46000, 69000], [230, 345], 10995),
            chest(1003, "居士黄金宝箱", 3, 14400, 80, [70000, 105000], [350, 525], 10996)]


# The kill-monster boards: a player's kills, and a guild's members' kills together. Not listed in the rank view.
KILL_BOARDS = [(201, "击杀恶灵个人榜", "境界"), (202, "击杀恶灵门派榜", "击杀")]


def kill_boards():
    return [{"tid": tid, "name": name, "desc": "击杀", "order": tid, "rank_num": 100,
             "rank_info": "活动结束时按排名发放奖励", "rank_date": 0, "is_show_on_rank": 0, "value_name_1": value,
             "value_name_2": "积分", "title_id": []} for tid, name, value in KILL_BOARDS]


# Award bands of the kill-monster guild board, group 11 (ids group × 100 + n); the players' group 10 stands already.
GUILD_KILL_BANDS = [("门派魁首", [1], 6, 10023, 3000000), ("门派翘楚", [2, 3], 5, 10022, 2000000),
                    ("门派精英", [4, 10], 4, 11031, 1200000), ("门派能手", [11, 0], 3, 10003, 600000)]


def kill_bands():
    return [{"id": 1100 + n, "rank_name": name, "award_range": places,
             "award": [[1, 1, silver], [7, 10095, silver // 100000]], "award_icon": icon, "quality": quality}
            for n, (name, places, quality, icon, silver) in enumerate(GUILD_KILL_BANDS, 1)]


# Items that the task and chest rewards name and no other table makes.
REWARD_ITEMS = [
    {"tid": 10280, "name": "法宝残片", "desc": "散落各处的法宝残片，可在商店中兑换法宝", "type": 4, "color": 4,
     "icon": 10280, "page": 2, "sort": 10280, "gain_type": [[2001, 0, 5], [404, 0, 4]]},
    {"tid": 10996, "name": "橙色侍从碎片", "desc": "开启宝箱时，随机获得一名橙色侍从的碎片", "type": 4, "color": 5,
     "icon": 10996, "page": 1, "sort": 135, "gain_type": [[404, 0, 5]]},
    {"tid": 15002, "name": "主法宝金魂", "desc": "凝聚金行之力的法宝之魂，可为主法宝铸魂", "type": 4, "color": 3,
     "icon": 15002, "page": 2, "sort": 15002, "gain_type": [[2001, 0, 5]]},
    {"tid": 15101, "name": "辅法宝土魂·壹", "desc": "凝聚土行之力的法宝之魂，可为辅法宝铸魂", "type": 4, "color": 3,
     "icon": 15101, "page": 2, "sort": 15101, "gain_type": [[2001, 0, 5]]},
    {"tid": 15102, "name": "辅法宝土魂·贰", "desc": "凝聚土行之力的法宝之魂，可为辅法宝铸魂", "type": 4, "color": 4,
     "icon": 15102, "page": 2, "sort": 15102, "gain_type": [[2001, 0, 5]]},
    {"tid": 15104, "name": "辅法宝土魂·肆", "desc": "凝聚土行之力的法宝之魂，可为辅法宝铸魂", "type": 4, "color": 5,
     "icon": 15104, "page": 2, "sort": 15104, "gain_type": [[2001, 0, 5]]},
]


def main():
    write(SCRIPT, "ActivityConfig", activities())
    merge("ActivityContentConfig", "id", WEEKLY_PACKS + CONTENTS)
    merge("RankConfig", "tid", kill_boards())
    merge("RankCommonAwardConfig", "id", kill_bands())
    write(SCRIPT, "CornucopiaConfig", bowls())
    write(SCRIPT, "LotteryDrawConfig", wheels())
    merge("MsgConfig", "id", [{"id": 21071001, "event": 1, "text": "今日元宝转动次数已用完"}])
    write(SCRIPT, "ActivityLoginConfig", login_days())
    write(SCRIPT, "ActivitySignConfig", sign_days())
    write(SCRIPT, "ActivityInvestAwardConfig", invest_days())
    write(SCRIPT, "ActivitySevenConfig", seven_days())
    write(SCRIPT, "ActivitySevenAwardConfig", seven_awards())
    merge("ShopConfig", "id", seven_goods())
    write(SCRIPT, "TaskDailyConfig", daily_tasks())
    write(SCRIPT, "TaskActiveAwardConfig",
          [{"id": n, "score": score, "award": award} for n, (score, award) in enumerate(ACTIVE_BOXES, 1)])
    write(SCRIPT, "TaskAchConfig", achievements())
    write(SCRIPT, "TaskAchAwardConfig",
          [{"id": n, "score": score, "award": award} for n, (score, award) in enumerate(ACH_STAGES, 1)])
    write(SCRIPT, "TaskWorldAreaConfig",
          [{"id": id, "name": name, "desc": name, "icon": 0, "value": value, "award": award, "Goto": goto,
            "is_enable": 1} for id, name, value, award, goto in AREA_TASKS])
    write(SCRIPT, "CultivatedChestConfig", chests())
    merge("DropShowConfig", "id", PICK_DROP_SHOWS)
    # The meal page's diner and the group buy's effects.
    merge("EffMgrConfig", "key", [{"key": key, "file_name": f"uieffect/{key}/skeleton", "anim_name": "animation"}
                                  for key in ("welfare_meal", "group_buy_btn", "group_buy_box1", "group_buy_box2")])
    merge("ItemConfig", "tid", REWARD_ITEMS)


if __name__ == "__main__":
    main()
