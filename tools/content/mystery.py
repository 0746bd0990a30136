#!/usr/bin/env python3
"""Writes the exploration dungeons: the catalogue, the moon boxes, the condition kinds and the award objects into
res/config, and into res/config/mystery/ one record a file: each dungeon (mainDupConfig<N>), each area
(dupAreaConfig<A>) and the two id lists. The modules are written in the exact text that the dungeon editor writes and
reads back (src/ui/dupEdite/DupEditeData.cpp); see docs/content.md."""
import math

import tables

MYSTERY = tables.CONFIG / "mystery"
SCRIPT = "mystery.py"

# ---- Catalogue

CATALOGUE = [
    # id, name, order, show, pre_id, unlock, steps, cost_soldier, cost_steps, condition, cdn_des
    (1, "测试秘境", 1, 0, 0, 1, 40, 0, 0, [[2, 5], [2, 10], [6, 3]], ["剩余步数≥5", "剩余步数≥10", "累计击杀3个怪物"]),
    (6, "女娲秘境·上", 1, 1, 0, 1, 40, 1, 0, [[1, 70539], [2, 10], [6, 3]], ["击败傲因", "剩余步数≥10", "累计击杀3个怪物"]),
    (7, "女娲秘境·下", 2, 1, 6, 2, 30, 1, 1, [[1, 80248], [2, 18], [6, 3]], ["击败黄风怪", "剩余步数≥18", "累计击杀3个怪物"]),
    (8, "伏羲秘境·上", 3, 1, 7, 4, 38, 1, 1, [[1, 90095], [2, 15], [7, 90132]],
     ["击败画卷之主", "剩余步数≥15", "完成卷轴上第二幅画作"]),
    (9, "伏羲秘境·下", 4, 1, 8, 6, 30, 1, 1, [[1, 100421], [7, 100133], [2, 16]],
     ["到达画卷另一侧", "成功熄灭蚩尤幻象", "剩余步数≥16"]),
    (10, "燧皇秘境·上", 5, 1, 9, 9, 99, 1, 1, [[7, 110494], [7, 110732], [7, 110619]],
     ["获得神器“遂皇火”", "打开上锁的牢笼", "揭开上锁牢笼下方的迷雾"]),
    (11, "燧皇秘境·下", 6, 0, 0, 2, 50, 1, 1, [[2, 5], [2, 15], [6, 3]], ["剩余步数≥5", "剩余步数≥15", "累计击杀3个怪物"]),
]
PRESENTATION = {
    1: ("chapter_bg1", "1", "animation", "", ["mystery_pos1", "101", "102", "103"]),
    6: ("chapter_bg1", "1", "animation1", "mystery3", ["mystery_pos1", "101", "102", "103"]),
    7: ("chapter_bg2", "2", "animation2", "mystery3", ["mystery_pos1", "101", "102", "103"]),
    8: ("chapter_bg3", "3", "animation3", "mystery1", ["mystery_pos2", "111", "112", "103"]),
    9: ("chapter_bg4", "4", "animation4", "mystery1", ["mystery_pos2", "111", "112", "103"]),
    10: ("chapter_bg5", "6", "animation5", "mystery4", ["mystery_pos3", "121", "122", "103"]),
    11: ("chapter_bg6", "5", "animation6", "mystery4", ["mystery_pos3", "121", "122", "103"]),
}
# Each condition's hint, in the catalogue's order, shown on the detail view's tip while the condition is unmet: each
# names what its dungeon holds. A gear's names the item that the gear asks for and where the dungeon gives it, or,
# where it asks for none, where or when the gear is met; a kill's names the monsters on the way. Only a dungeon with a
# stele or a portal has a hint that speaks of one.
FEW_STEPS = "少走回头路，步数才留得下来。"
HINTS = {
    1: [FEW_STEPS, FEW_STEPS, "击败途中遇到的怪物即可。"],
    6: ["傲因守在恶灵与骷髅将之后的路上，沿路向上便能遇到它。", FEW_STEPS,
        "恶灵、骷髅将和傲因依次拦在路上，一路击败它们便是三只。"],
    7: ["黄风怪拦在前方的路上，走近便能与它一战。", "入口旁的角落去一趟要多走两步，少走回头路，步数才留得下来。",
        "黄风怪、虎先锋和山门后的山魈都拦在路上，一路击败它们便是三只。"],
    8: ["画卷之主拦在石碑之后，答出石碑上的数便能见到他。", FEW_STEPS,
        "第二幅画作缺一颗莲台通灵珠：击败画卷之主，或通过试炼之门，都能得到一颗。"],
    9: ["乘渡魂舟到画卷另一侧，击败拦在对岸的山魈。", "熄灭蚩尤幻象要用昆仑雪，沿路走到第三处便能拾得一捧。",
        FEW_STEPS],
    10: ["遂皇火燃在路的中途，循着火光走到它跟前，便能将它取下。", "打开牢笼要用钥匙，钥匙就挂在牢笼前一处的墙上。",
         "上锁的牢笼打开后，迷雾便出现在牢笼原处，上前驱散即可。"],
    11: [FEW_STEPS, FEW_STEPS, "山魈、幽火灵和熔岩怪依次拦在路上，一路击败它们便是三只。"],
}

# The items that serve only inside the dungeons: id, name, icon, icon2, and what they are for.
ITEMS = [
    (1, "莲台通灵珠", "nvwa1", "nvwa1_1", "女娲莲台上的灵珠，放回莲台便能唤醒阵法。"),
    (2, "莲台通灵珠2", "nvwa1", "nvwa1_1", "另一颗莲台灵珠，与第一颗一同放回才会生效。"),
    (3, "鲜嫩的荷叶", "lianhuachi2", "lianhuachi2_1", "莲花池里新采的荷叶，可铺在池中作落脚之处。"),
    (4, "青翠的荷叶", "lianhuachi1", "lianhuachi1_1", "青翠宽大的荷叶，能托起行人渡过池水。"),
    (5, "墨汁", "mochi1", "mochi1_1", "浓黑的墨汁，可在画卷上补全残缺的笔墨。"),
    (6, "朱砂", "mochi2", "mochi2_1", "鲜红的朱砂，画卷中的花朵要用它点染。"),
    (7, "碧青", "mochi3", "mochi3_1", "青绿的颜料，山水画作缺了它便失了颜色。"),
    (8, "昆仑雪", "icon_kunlunsnow", "icon_kunlunsnow", "昆仑山巅的积雪，终年不化，可平息火焰。"),
    (9, "钥匙", "icon_ghostkey", "icon_ghostkey", "一把古旧的钥匙，能打开秘境中紧锁的门。"),
    (10, "鬼火", "icon_ghostfire", "icon_ghostfire", "幽幽的鬼火，能点亮幽冥路上的魂灯。"),
    (11, "魂灯", "icon_ghostlight", "icon_ghostfire", "照亮幽冥的魂灯，提着它便不会迷路。"),
    (12, "彼岸花", "icon_bianhua", "icon_bianhua", "开在冥河岸边的花，献给守桥人方可通行。"),
    (13, "冥河水", "icon_minghewarter", "icon_minghewarter", "一瓶冥河之水，可浇灌彼岸的花田。"),
    (999, "测试钥匙", "nvwa1", "nvwa1_1", "试验用的钥匙。"),
]
# The choice gears' questions; the dungeon scripts branch on the position chosen.
SELECT_QUESTIONS = [
    (901, "石壁上刻着两条小径，该走哪一条？", ["向左，沿着溪水走", "向右，穿过竹林"]),
    (902, "守门的石兽拦住去路，要怎么做？", ["与它交谈", "绕道而行"]),
    (903, "两位仙人请你相助，你选择帮助谁？", ["执剑的青衣仙人", "抚琴的白衣仙人"]),
    (904, "阵眼之中该放下哪一块石头？", ["圆形的石头", "方形的石头"]),
    (1001, "画卷中的山水缺了一角，该补上什么？", ["一座远山", "一叶扁舟"]),
    (1002, "画中人问你要与谁比试？", ["画中的将军", "画中的书生"]),
    (1101, "冥河边的摆渡人要你留下什么？", ["一枚铜钱", "一段往事"]),
    # Dungeon 10's portal, which ends the run without its pass.
    (1003, "传送门通往燧皇秘境·下。穿过它，本次探索便就此结束，不算通关，点亮的月华也不会记下。",
     ["穿过传送门", "暂且留下"]),
]
# The attendant trials: id, name, max_att_count, recommend, results 1 to 5, their names, desc.
TRIAL_ROWS = [
    (1, "宝箱", 3, [], [[5000, 10000, 3000, 0.5, [2, 2]], [], [], [], []], ["金", "木", "水", "火", "土"],
     "一只落满尘土的宝箱，据说只有魔族侍从才能感应到其中的机关。"),
] + [
    (i, name, count, [kind], [[0, 10000, 1, 0, [kind]], [10000, 0, 0, 0, []], [], [], []], [first, second, "", "", ""],
     desc)
    for i, name, count, kind, first, second, desc in [
        (1001, "莲花池机关触发器", 1, 1, "开启成功", "开启失败", "池心的莲台沉在水下，需一位妖族侍从潜入池底转动机关。"),
        (1002, "荷叶水牢机关触发器", 2, 15, "开启成功", "开启失败", "荷叶编成的水牢困住了行人，名中带兽的侍从或能咬断藤索。"),
        (1003, "鬼门关（上）", 3, 15, "上路开启", "上路开启", "鬼门关前阴风阵阵，上路由兽灵把守，派出侍从与之周旋。"),
        (1004, "鬼门关（下）", 3, 15, "下路开启", "下路开启", "下路的石门紧闭，门上刻满兽纹，兽名侍从方能令其松动。"),
        (1005, "彼岸花浮桥", 3, 2, "浮桥开启", "浮桥开启", "彼岸花开成一座浮桥，魔族侍从的气息能让花桥稳固。"),
        (1006, "幽冥渡", 1, 3, "去往阎罗殿", "去往轮回台", "渡口的摆渡人只认鬼族，由谁登船，便决定驶向何方。"),
        (1007, "画卷", 3, 2, "画卷展开", "画卷展开", "一幅卷起的古画封着魔气，派魔族侍从将其缓缓展开。"),
        (1008, "墨池", 3, 2, "墨池出现", "墨池出现", "画中的墨池干涸已久，魔族侍从的法力能让墨色重现。"),
        (1009, "轩辕台传送门", 1, 13, "去往轩辕剑台", "去往剑台失败", "传送门上刻着一串数字，名中带数的侍从才能将其点亮。"),
        (1010, "莲花台传送门", 1, 4, "去往莲台", "去往莲台失败", "莲花台的传送门由怪族守护，派一位怪族侍从前去叩门。"),
    ]
]
# The image puzzles: id, bg, answers, answer_pos, spine, desc.
PUZZLES = [
    (1, "nvwa", [1], [[270, 245, 60, 60]], ["img_answer11"], "女娲像手中的莲台空着。（将物品拖入莲台中）"),
    (2, "lianhuachi", [4, 3], [[202, 334, 150, 107], [300, 258, 183, 105]], ["img_answer22", "img_answer21"],
     "池水太深，铺上荷叶才能落脚。（将物品拖入池中的空位）"),
    (3, "mochi", [5], [[284, 252, 190, 124]], ["img_answer31"], "画中的墨池空空荡荡。（将颜料拖入墨池）"),
    (4, "mochi", [6], [[284, 252, 190, 124]], ["img_answer31"], "画中的花朵还缺一抹红色。（将颜料拖入墨池）"),
    (5, "mochi", [7], [[284, 252, 190, 124]], ["img_answer31"], "画中的山水褪了颜色。（将颜料拖入墨池）"),
]
# The word questions: id, type (1 text, 2 number), ques, ques_desc, answer, wrong_tips.
WORD_QUESTIONS = [
    (1, 2, "__", "石碑上写着：六个六相加，便是开启石门的数。", "36", "六个六相加，再算一遍。"),
    (2, 1, "__补天", "石碑上的字缺了两个，补全它。", "女娲", "答错会消耗1点行动步数，再想一想是谁补的天。"),
    (3, 1, "_羲画_", "伏羲画下了什么？补全碑文。", "伏卦", "答错会消耗1点行动步数，碑文的第一个字与伏羲有关。"),
]
MOON_BOXES = [
    [[1, 0, 100], [7, 10250, 5], [1, 1, 10000]],
    [[1, 0, 100], [7, 15011, 1], [7, 10250, 8], [1, 1, 20000]],
    [[1, 0, 100], [7, 10212, 5], [7, 10250, 10], [1, 1, 30000]],
    [[1, 0, 100], [7, 15007, 1], [7, 10250, 15], [1, 1, 50000]],
    [[1, 0, 100], [7, 10229, 3], [7, 10250, 20], [1, 1, 100000]],
    [[1, 0, 100], [7, 15008, 1], [7, 10101, 2000], [1, 1, 200000]],
    [[1, 0, 100], [7, 10129, 1], [7, 10101, 3000], [1, 1, 300000]],
    [[1, 0, 100], [7, 15009, 1], [7, 10101, 5000], [1, 1, 400000]],
    [[1, 0, 100], [7, 10126, 50], [7, 10101, 10000], [1, 1, 500000]],
    [[1, 0, 120], [7, 15010, 1], [7, 10101, 15000], [1, 1, 600000]],
    [[1, 0, 120], [7, 10148, 50], [7, 10101, 20000], [1, 1, 700000]],
    [[1, 0, 120], [7, 10126, 50], [7, 10101, 25000], [1, 1, 800000]],
    [[1, 0, 150], [7, 10112, 1], [7, 10101, 30000], [1, 1, 900000]],
    [[1, 0, 150], [7, 10126, 50], [7, 10101, 40000], [1, 1, 1000000]],
    [[1, 0, 150], [7, 10112, 1], [7, 10101, 50000], [1, 1, 1200000]],
]

CONDITION_KINDS = [
    (1, "空", 0, [], []),
    (2, "测试条件", 0, ["s", "s"], ["参数1", "参数2"]),
    (3, "主角到达节点", 1, ["i"], ["节点Id"]),
    (4, "指定怪物死亡", 1, ["i"], ["逻辑Id"]),
    (5, "剧情播放完成", 0, ["i"], ["剧情id"]),
    (6, "指定机关触发", 1, ["i", "i"], ["逻辑id", "结果"]),
    (7, "指定节点阻挡取消", 1, ["i"], ["节点Id"]),
    (8, "创角完成", 0, [], []),
    (9, "指定机关任意结果", 1, ["i"] * 6, ["逻辑id", "结果1", "结果2", "结果3", "结果4", "结果5"]),
    (10, "随机数范围(0-100)", 1, ["i"] * 3, ["逻辑id", "最小值", "最大值"]),
]

I, S = "i", "s"
INSTRUCT_KINDS = [
    # type, name, group, can_skip, is_server, save_flag, param_type, param_des
    (1, "空", 0, 0, 0, 0, [], []),
    (2, "测试指令", 0, 0, 0, 0, [S, S], ["参数1", "参数2"]),
    (3, "添加特效", 1, 1, 0, 1, [S, I, I, S, I, I],
     ["特效名称", "x坐标", "y坐标", "动作列表", "是否循环", "0：普通，1背景，2UI特效"]),
    (4, "召唤怪物", 1, 0, 1, 0, [I] * 5, ["怪物Id", "x坐标", "y坐标", "阻挡位置Id", "方向"]),
    (5, "出现奖励", 1, 1, 1, 0, [I, I, I, I, S], ["奖励Id", "x坐标", "y坐标", "阻挡位置Id", "描述文字"]),
    (6, "通关", 0, 0, 1, 0, [I], ["是否直接退出"]),
    (7, "召唤NPC", 1, 0, 1, 0, [I] * 5, ["npcId", "x坐标", "y坐标", "阻挡位置Id", "方向"]),
    (8, "设置阻挡", 0, 0, 1, 0, [I, I], ["位置Id", "阻挡值"]),
    (9, "锁屏", 0, 1, 0, 1, [], []),
    (10, "取消锁屏", 0, 1, 0, 1, [], []),
    (11, "移动镜头", 2, 1, 0, 0, [I, I], ["位置节点ID", "时间(毫秒)"]),
    (12, "添加地图精灵", 1, 1, 0, 1, [I] * 6, ["精灵Id", "x坐标", "y坐标", "宽度", "高度", "旋转角度"]),
    (13, "移除特效", 1, 0, 0, 0, [I], ["逻辑Id"]),
    (14, "主角移动", 2, 0, 0, 0, [], []),
    (15, "实体移动", 2, 1, 0, 0, [I] * 4, ["实体逻辑Id", "x坐标", "y坐标", "时间(毫秒)"]),
    (16, "NPC回到跟随位置", 2, 0, 0, 0, [I], ["跟随者逻辑Id"]),
    (17, "NPC跟随", 2, 0, 1, 0, [I], ["NPC逻辑Id"]),
    (18, "主角说话", 3, 1, 0, 0, [S, I, I, S], ["内容", "时间(毫秒)", "样式", "音效前缀"]),
    (19, "实体说话", 3, 1, 0, 0, [I, S, I, I, S], ["实体逻辑Id", "内容", "时间(毫秒)", "样式", "音效"]),
    (20, "取消实体阻挡", 0, 0, 1, 0, [I], ["实体逻辑Id"]),
    (21, "实体播放动作", 3, 1, 0, 0, [I, S, I, I], ["实体逻辑Id", "动作名称", "是否循环", "时间(毫秒)"]),
    (22, "实体死亡", 1, 0, 1, 0, [I], ["实体逻辑Id"]),
    (23, "震屏", 3, 1, 0, 0, [I, I], ["次数", "时间(毫秒)"]),
    (24, "添加指引", 3, 0, 0, 1, [I, I, I], ["x坐标", "y坐标", "点击消失的节点或实体"]),
    (25, "设置主角方向", 2, 0, 0, 0, [I], ["方向"]),
    (26, "切换秘境", 0, 0, 0, 0, [I], ["秘境Id"]),
    (27, "主角传送到节点", 2, 0, 1, 0, [I, I], ["节点Id", "时间(毫秒)"]),
    (28, "播放剧情", 3, 1, 0, 1, [I], ["剧情id"]),
    (29, "生成通用机关", 1, 0, 1, 0, [I] * 8,
     ["机关Id", "x坐标", "y坐标", "阻挡位置Id", "机关类型", "配置Id", "道具数量", "方向"]),
    (30, "隐藏主角", 2, 0, 0, 0, [], []),
    (31, "显示主角", 2, 0, 0, 0, [], []),
    (32, "显示标题", 3, 1, 0, 0, [S, I], ["标题内容", "样式"]),
    (33, "镜头跟随", 2, 0, 0, 0, [I], ["实体逻辑Id"]),
    (34, "创建角色", 0, 0, 0, 1, [], []),
    (35, "发放奖励", 0, 0, 1, 0, [I], ["奖励Id"]),
    (36, "镜头移动到坐标", 2, 1, 0, 0, [I, I, I], ["x坐标", "y坐标", "时间(毫秒)"]),
    (37, "主角移动到坐标", 2, 0, 0, 0, [I] * 4, ["x坐标", "y坐标", "时间(毫秒)", "跟随者不动"]),
    (38, "播放音效", 3, 0, 0, 0, [S], ["音效名称"]),
    (39, "设置实体方向", 2, 0, 0, 0, [I, I], ["实体逻辑Id", "方向"]),
    (40, "特效播放动作", 1, 0, 0, 0, [I, S, I], ["特效逻辑Id", "动作列表", "是否循环"]),
    (41, "显示黑屏", 3, 0, 0, 0, [], []),
    (42, "隐藏黑屏", 3, 0, 0, 0, [], []),
    (43, "保存实体位置", 2, 0, 0, 0, [I], ["实体逻辑Id"]),
    (44, "上载具", 2, 0, 0, 0, [I, I], ["乘客逻辑Id", "载具逻辑Id"]),
    (45, "下载具", 2, 0, 0, 0, [I], ["乘客逻辑Id"]),
    (46, "显示通关条件", 3, 0, 0, 0, [], []),
    (47, "发放秘境道具", 0, 0, 1, 0, [I, I], ["道具Id", "数量"]),
    (48, "场景变色", 1, 0, 0, 1, [S, I], ["颜色", "透明度"]),
    (49, "生成随机数", 0, 0, 1, 0, [I, I], ["最小值", "最大值"]),
    (50, "切换远景", 1, 0, 0, 1, [I], ["远景图片Id"]),
    (51, "设置实体可点击", 2, 0, 0, 0, [I, I], ["实体逻辑Id", "是否可点击"]),
    (52, "添加屏幕特效", 1, 0, 0, 1, [S, S, I], ["特效名称", "动作列表", "是否循环"]),
    (53, "删除屏幕特效", 1, 0, 0, 0, [I], ["特效指令逻辑Id"]),
    (54, "添加节点状态", 0, 0, 1, 0, [I, I, I], ["节点Id", "状态", "步数"]),
    (55, "删除节点状态", 0, 0, 1, 0, [I], ["节点Id"]),
    (56, "主角变身", 2, 0, 0, 1, [S], ["形象名称"]),
]

AWARDS = [
    # id, type, name, spine_name, born, idle, idle_geted, die, award
    (1, 1, "怪物宝箱", "com_award_box", "", "animation", "animation", "", [[20, 1, 2000], [20, 2, 2000]]),
    (2, 1, "银两袋", "award_silver", "born", "animation", "idle_geted", "res_act", [[1, 1, 5000]]),
    (3, 1, "灵石", "award_stone", "born", "animation", "idle_geted", "res_act", [[7, 10250, 2]]),
    (4, 1, "元宝", "award_yuanbao", "born", "animation", "idle_geted", "res_act", [[1, 0, 5]]),
    (5, 1, "空宝箱", "com_award_box", "", "animation", "animation", "", []),
    (6, 3, "青铜钥匙", "award_item", "born", "animation", "idle_geted", "res_act", [[1, 1]]),
    (7, 3, "画卷残片", "award_item", "born", "animation", "idle_geted", "res_act", [[2, 1]]),
    (8, 3, "火种", "award_item", "born", "animation", "idle_geted", "res_act", [[3, 1]]),
    (9, 4, "行动之石", "award_action", "born", "animation", "idle_geted", "res_act", []),
    (1002, 2, "月亮", "moon1", "born", "idle1", "idle_geted", "", []),
    (1003, 3, "临时道具1", "mystery_award_greengem", "born", "idle", "idle", "", [[1, 1]]),
    (1004, 2, "满月", "moon1", "born", "idle1", "idle_geted", "", []),
]

# tid, name, colour, gold, silver
MOON_KEEPSAKES = [(15011, "新月宝匣", 3, 60, 20000), (15007, "弦月宝匣", 4, 100, 50000), (15008, "盈月宝匣", 4, 150, 100000),
                  (15009, "满月宝匣", 5, 200, 200000), (15010, "月华宝匣", 5, 300, 300000)]

MONSTER_SECTION = 12001
MONSTER_UNITS = [[2103, 210300]]
MONSTER_SOLDIERS = 40
MONSTER_POWER = 300
# Each monster that a playable dungeon places fights a section of its own, titled with the monster's name and led by
# its figure, of a strength that rises from dungeon to dungeon; the common section above stays for the rest. The
# opening's boss, 傲因, is a little stronger than the spirits before it, and the later dungeons' monsters stronger
# still. Their levels are among the main line's, whose monsters the world map's fights take by level first.
# id, monster row, figure, enemies, soldiers, level, power, place
MONSTER_SECTIONS = [
    (12002, 5, 151, [[151, 210300]], 60, 2, 420, "女娲秘境"),
    (12301, 6, 152, [[152, 210300]], MONSTER_SOLDIERS, 1, MONSTER_POWER, "女娲秘境"),
    (12302, 7, 153, [[153, 210300]], MONSTER_SOLDIERS, 1, MONSTER_POWER, "女娲秘境"),
    (12303, 8, 154, [[154, 210200]], 80, 2, 520, "女娲秘境·下"),
    (12304, 9, 155, [[155, 210800]], 50, 2, 380, "女娲秘境·下"),
    (12305, 10, 156, [[156, 211200]], 50, 2, 380, "女娲秘境·下"),
    (12306, 11, 157, [[157, 210900], [157, 211000]], 80, 4, 640, "伏羲秘境·上"),
    (12307, 12, 156, [[156, 211200]], 90, 4, 760, "伏羲秘境·下"),
    (12308, 13, 156, [[156, 211200]], 100, 5, 880, "燧皇秘境·上"),
    (12309, 14, 156, [[156, 211200]], 110, 6, 1000, "燧皇秘境·下"),
    (12310, 15, 2312, [[2312, 231200]], 110, 6, 1000, "燧皇秘境·下"),
    (12311, 16, 159, [[159, 241100]], 110, 6, 1000, "燧皇秘境·下"),
]
# The section kind of an exploration-dungeon monster.
EXPLORATION_SECTION = 8
SECTION_OF = {row: sid for sid, row, *_ in MONSTER_SECTIONS}
# The monsters' own figures are attendants of their names (attendant_roster.MONSTER_CARDS), which no player recruits:
# each section's line-up fields its monster's figure as its cards, with the skills that the row gives.

MONSTERS = [
    # id, name, spine_name, size; the section is the monster's own where MONSTER_SECTIONS gives one, else the common
    (1, "恶灵", "slgmon1", (150, 120)),
    (2, "骷髅将", "slgmon135", (150, 140)),
    (3, "山魈", "slgmon134", (140, 120)),
    (4, "狐妖", "slgmon133", (130, 130)),
    (2106, "赤蛇", "slgmon2106", (150, 120)),
    (2207, "石傀", "slgmon2207", (160, 150)),
    (2307, "夜叉", "slgmon2307", (140, 140)),
    (2308, "罗刹", "slgmon2308", (140, 140)),
    (2405, "牛魔王", "slgmon2405", (150, 150)),
    (2501, "影魅", "slgmon2501", (130, 130)),
    (2507, "蛟龙", "slgmon2507", (180, 150)),
    (2510, "九婴", "slgmon2510", (180, 160)),
    (5, "傲因", "slgmon151", (180, 170)),
    # The opening's two spirits, each in a fight of its own.
    (6, "恶灵", "slgmon152", (150, 120)),
    (7, "骷髅将", "slgmon153", (150, 140)),
    # Dungeon 7: the boss of the pass condition and the two who guard the gate and the way beyond it.
    (8, "黄风怪", "slgmon154", (170, 160)),
    (9, "虎先锋", "slgmon155", (160, 150)),
    (10, "山魈", "slgmon156", (140, 120)),
    # Dungeon 8's boss, whom its first condition names.
    (11, "画卷之主", "slgmon157", (150, 160)),
    # The mountain spirits of dungeons 9, 10 and 11.
    (12, "山魈", "slgmon156", (140, 120)),
    (13, "山魈", "slgmon156", (140, 120)),
    (14, "山魈", "slgmon156", (140, 120)),
    # Dungeon 11's fire creatures, who make up its three kills.
    (15, "幽火灵", "slgmon2312", (140, 150)),
    (16, "熔岩怪", "slgmon159", (160, 150)),
]

NPCS = [
    # id, name, spine_name, spine_scale, born, idle, run, die, is_carry, add_shadow, size
    # A character whose figure is one of the battle's is drawn at the map's figure scale times its row's, so that at 1
    # it stands as tall as the player's figure.
    (1, "女娲", "mystery_npc1", 1, "", "idle", "run", "", 0, 0, (100, 130)),
    (2, "伏羲", "mystery_npc2", 1, "", "idle", "run", "", 0, 0, (100, 130)),
] + [
    (i, "浮岛" if i == 301 else f"浮岛{i - 300}", "mystery_island", 1, "idle", "idle", "idle", "", 1, 0, (600, 500))
    for i in range(301, 307)
] + [
    (501, "阴兵", "slgAttType3", 2, "", "idle-2", "run-2", "", 0, 0, (40, 50)),
    (1997, "幽冥船", "mystery_boat", 1, "idle", "idle", "res_act", "", 1, 0, (500, 250)),
    # The ferry of dungeon 9, as long as the gap between two nodes of a near way lets it wait clear of their markers.
    (1998, "渡魂舟", "mystery_ferry", 1, "idle", "idle", "res_act", "", 1, 0, (140, 56)),
    (1999, "引路童子", "mystery_npc1", 1, "", "idle", "run", "", 0, 0, (100, 130)),
    (2000, "守墓人", "mystery_npc2", 1, "", "idle", "run", "", 0, 0, (100, 130)),
    (2001, "老樵夫", "mystery_npc2", 1, "", "idle", "run", "", 0, 0, (100, 130)),
    (2101, "青鸾", "slgmon2101", 1, "", "idle", "run", "die", 0, 1, (100, 120)),
    (2105, "白泽", "slgmon2105", 1, "", "idle", "run", "die", 0, 1, (120, 120)),
    (2106, "赤蛇", "slgmon2106", 1, "", "idle", "run", "die", 0, 1, (150, 120)),
    (2110, "玄蜂", "slgmon2110", 1, "", "idle", "run", "die", 0, 1, (100, 120)),
    (2112, "毕方", "slgmon2112", 1, "", "idle", "run", "die", 0, 1, (110, 120)),
    (2202, "山鬼", "slgmon2202", 1, "", "idle", "run", "die", 0, 1, (110, 130)),
    (2207, "石傀", "slgmon2207", 1, "", "idle", "run", "die", 0, 1, (160, 150)),
    (2305, "刑天", "slgmon2305", 1, "", "idle", "run", "die", 0, 1, (140, 150)),
    (2307, "夜叉", "slgmon2307", 1, "", "idle", "run", "die", 0, 1, (140, 140)),
    (2308, "罗刹", "slgmon2308", 1, "", "idle", "run", "die", 0, 1, (140, 140)),
    (2405, "牛魔王", "slgmon2405", 1, "", "idle", "run", "die", 0, 1, (150, 150)),
    (2501, "影魅", "slgmon2501", 1, "", "idle", "run", "die", 0, 1, (130, 130)),
    (2504, "旱魃", "slgmon2504", 1, "", "idle", "run", "die", 0, 1, (130, 140)),
    (2507, "蛟龙", "slgmon2507", 1, "", "idle", "run", "die", 0, 1, (180, 150)),
    (2510, "九婴", "slgmon2510", 1, "", "idle", "run", "die", 0, 1, (180, 160)),
    (2513, "烛龙", "slgmon2513", 1, "", "idle", "run", "die", 0, 1, (180, 160)),
    (21011, "青鸾幼雏", "slgmon2101", 1, "", "idle", "run", "die", 0, 1, (80, 90)),
]

# Dungeon 10's locked cage as it draws, a size that a near way's node holds with its name below the node before.
CAGE = (80, 92)
GEARS = [
    # id, name, spine_name, born, idle, die, trigger_act, res_act, ext_des, size
    (1, "", "trigger", "", "idle", "die", "", "", ("采集机关正在采集……", ""), (100, 100)),
    (3, "遂皇火", "mystery_fire", "", "idle", "die", "", "", ("正在取下遂皇火……", ""), (100, 100)),
    (4, "上锁的牢笼", "mystery_cage", "", "idle", "die", "", "", ("正在打开牢笼……", "需要“钥匙”才可打开牢笼"), CAGE),
    (101, "残破画卷", "mystery_picture", "born", "idle", "die", "trigger_act", "res_act", ("", ""), (150, 110)),
    (102, "第二幅画作", "mystery_picture", "born", "idle", "die", "trigger_act", "res_act", ("", ""), (150, 110)),
    (103, "星图", "mystery_picture", "born", "idle", "die", "trigger_act", "res_act", ("", ""), (150, 110)),
    (300, "石碑", "mystery_stele", "", "idle", "die", "trigger_act", "res_act", ("", ""), (110, 150)),
    (301, "谜语石碑", "mystery_stele", "", "idle", "die", "trigger_act", "res_act", ("", ""), (110, 150)),
    (302, "问心石", "mystery_stele", "", "idle", "die", "trigger_act", "res_act", ("", ""), (110, 150)),
    (401, "试炼之门", "mystery_gate", "", "idle", "die", "trigger_act", "res_act", ("", ""), (150, 150)),
    (403, "蚩尤幻象", "slgcave2", "", "fight1", "", "hit1", "fight2",
     ("正在熄灭蚩尤幻象……", "需要“昆仑雪”才可熄灭蚩尤冢"), (230, 200)),
    (404, "蚩尤幻象", "slgcave2", "", "fight2", "", "hit3", "die",
     ("正在熄灭蚩尤幻象……", "再采集一份“昆仑雪”才可继续熄灭蚩尤冢"), (230, 200)),
    (405, "蚩尤冢", "slgcave2", "", "idle", "die", "trigger_act", "res_act", ("", ""), (230, 200)),
    # Dungeon 10's portal onwards, which asks before it lets the figure through.
    (406, "通往燧皇秘境·下", "mystery_portal", "born", "idle", "die", "trigger_act", "", ("", ""), (110, 110)),
] + [
    (i, "", "trigger_2_lotus", "born", "idle", "die", "", "", ("正在采集灵莲……", "需要1个火种才可采集"), (100, 100))
    for i in range(501, 505)
] + [
    (505, "", "mystery_cloud", "born2", "idle2", "die2", "", "", ("正在驱散迷雾……", "需要1个鬼火来驱散迷雾"), (440, 348)),
] + [
    (i, "", "mystery_cloud", "born2", "idle2", "die2", "", "", ("正在驱散迷雾……", ""), (440, 348))
    for i in range(506, 513)
] + [
    # The phantom of Chiyou, of a size that a near way's node holds, and the patch of mist that lies under the locked
    # cage, as wide as the cage.
    (513, "蚩尤幻象", "mystery_phantom", "born2", "idle2", "die2", "", "",
     ("正在熄灭蚩尤幻象……", "需要“昆仑雪”才可熄灭蚩尤幻象"), (150, 110)),
    (514, "迷雾", "mystery_mist", "born2", "idle2", "die2", "", "", ("正在驱散迷雾……", ""), (100, 42)),
] + [
    (999, "测试的锁", "trigger_2_lotus", "", "idle", "die", "", "", ("正在开锁……", "需要有一把钥匙才可开锁"), (100, 100)),
]

# Map decorations: a stretchable bar anchored at its left middle, a post standing on its foot, and five ornaments
# drawn about their centres at their own size, the last of them dungeon 8's painting scroll, lit once its picture is
# whole.
MAP_SPIRITS = [
    # id, path, anchor, scale9rect
    (1, 1, [0, 0.5], [12, 2, 120, 13]),
    (2, 2, [0.5, 0], []),
] + [(i, i, [], []) for i in range(1001, 1006)]

# Named effects: node markers (one look a group of dungeons), the script's effects and the states' HUD effects.
MAP_EFFECTS = [
    # key, clip, plays once
    ("mystery_pos", "jd1", False), ("mystery_pos1", "jd1", False), ("mystery_pos2", "jd1", False),
    ("mystery_pos3", "jd1", False), ("mystery_light", "animation", False), ("mystery_win", "bao1", True),
    ("mystery_poison_hp", "animation", False),
]


# The figures of the entities above: monsters and characters are attendants' or stock figures, the props effects of
# their own (res/art/mystery.art).
FIGURE_SKINS = {"mystery_npc1": "moon_maiden", "mystery_npc2": "elder"}
PROP_EFFECTS = ["award_silver", "award_stone", "award_yuanbao", "award_item", "award_action", "moon1",
                "mystery_award_greengem", "trigger", "trigger_2_lotus", "mystery_fire", "mystery_cloud",
                "mystery_mist", "mystery_phantom", "mystery_boat", "mystery_ferry", "mystery_island", "mystery_poison1",
                "mystery_thunder1", "mystery_cage", "mystery_portal"]


def entity_figures():
    monsters = sorted({row[2] for row in MONSTERS} | {npc[2] for npc in NPCS})
    skins = {sp: sp[len("slgmon"):] for sp in monsters if sp.startswith("slgmon") and len(sp) > len("slgmon1")}
    skins.update(FIGURE_SKINS)
    rows = [{"key": key, "file_name": "battle/model", "anim_name": "idle", "sub_file_list": [skin, skin]}
            for key, skin in sorted(skins.items())]
    rows += [{"key": key, "file_name": f"uieffect/{key}/skeleton"} for key in PROP_EFFECTS]
    # The player's figure in the dungeons, "110" a woman's and "120" a man's: directional, as the figure's body rule
    # wants of a body that it swaps for another once it has one (the other views that show them take the first).
    rows += [{"key": body, "file_name": "battle/model", "anim_name": "idle", "sub_file_list": [body, body]}
             for body in ("110", "120")]
    # The fox that the figure turns into on dungeon 9's ferry, directional as the bodies it takes the place of.
    rows.append({"key": "mystery_fox", "file_name": "battle/model", "anim_name": "idle", "sub_file_list": ["133", "133"]})
    # The underworld's soldiers march as the world map's do.
    rows.append({"key": "slgAttType3", "file_name": "uieffect/slgSolider/skeleton", "anim_name": "idle-2"})
    return rows


STATES = [
    # id, spine, hp_spine, effect
    (1, "mystery_poison1", "mystery_poison_hp", [1, 1, 1000]),
]

# ---- Areas


class Area:
    """Hands out one area's logic ids from A * 10000 + 1, as the editor does."""

    def __init__(self, area_id, map_info=(0, 0, 100.0), bg=()):
        self.id = area_id
        self.next_id = area_id * 10000 + 1
        self.map_info = map_info
        self.bg = list(bg)
        self.nodes = {}

    def take(self, wanted=None):
        if wanted is not None:
            assert wanted >= self.next_id, (self.id, wanted, self.next_id)
            self.next_id = wanted
        taken, self.next_id = self.next_id, self.next_id + 1
        return taken

    def node(self, x, y):
        logic_id = self.take()
        self.nodes[logic_id] = {"logicId": logic_id, "x": x, "y": y, "lasts": [], "nexts": [], "tRoad": [], "process": []}
        return logic_id

    def link(self, a, b, path=()):
        self.nodes[a]["nexts"].append(b)
        if path:
            self.nodes[a]["tRoad"].append({"endId": b, "path": [{"x": x, "y": y} for x, y in path], "roadId": 0})

    def process(self, node, kind, cdns, inss, wanted=None):
        """`cdns` are (type, params); `inss` are (type, params, time[, skip][, wanted id])."""
        pro_id = self.take(wanted)
        record = {"logicId": pro_id, "posNode": node, "type": kind, "cdns": [], "inss": []}
        for kind_, params in cdns:
            record["cdns"].append({"logicId": self.take(), "proId": pro_id, "posNode": node, "type": kind_,
                                   "params": params})
        for ins in inss:
            kind_, params, time = ins[:3]
            skip = ins[3] if len(ins) > 3 else 0
            ins_id = self.take(ins[4] if len(ins) > 4 else None)
            record["inss"].append({"logicId": ins_id, "proId": pro_id, "posNode": node, "type": kind_,
                                   "params": params, "time": time, "skip": skip})
        self.nodes[node]["process"].append(record)
        return record

    def record(self):
        for node in self.nodes.values():
            node["lasts"] = []
        for node in sorted(self.nodes.values(), key=lambda n: n["logicId"]):
            for end in node["nexts"]:
                self.nodes[end]["lasts"].append(node["logicId"])
        x, y, scale = self.map_info
        return {"mapInfo": {"x": x, "y": y, "scale": round(scale, 2)}, "bg": self.bg,
                "tNodeList": {str(k): self.nodes[k] for k in sorted(self.nodes)}}


PREFIX, NORMAL, LOOP = 1, 2, 3
# Instruction kinds used below.
ADD_EFFECT, CALL_MONSTER, GEN_AWARD, PASS_DUP, CALL_NPC, SET_BLOCK, LOCK, UNLOCK, MOVE_CAMERA = 3, 4, 5, 6, 7, 8, 9, 10, 11
PLAYER_SAY, ENTITY_SAY, DO_ACTION, SET_PLAYER_DIR, PLAY_STORY, GEN_GEAR = 18, 19, 21, 25, 28, 29
# Gear kinds: a loading bar, a picture puzzle, a word question, an attendant trial, a choice.
LOADING, PICTURE, WORD, TRIAL, SELECT = 1, 2, 3, 4, 5
SHOW_TITLE, CREATE_ROLE, PLAY_SOUND, SET_ENTITY_DIR, SHOW_PASS_CDN, RANDOM_NUM = 32, 34, 38, 39, 46, 49
MOVE_TO, MONSTER_DIE, STORY_DONE, GEAR_DONE, ROLE_DONE, RANDOM_IN = 3, 4, 5, 6, 8, 10
BLOCK_GONE, ANY_RESULT = 7, 9
EMPTY, TEST_INS, MAP_SPIRIT, REMOVE_EFFECT, MAIN_PLAYER_MOVE, ENTITY_MOVE, NPC_RETURN, NPC_FOLLOW = 1, 2, 12, 13, 14, 15, 16, 17
CANCEL_BLOCK, ENTITY_DIE, SHAKE, ZHIYIN, TRANS_MYSTERY, TRANS_NODE, HIDE_PLAYER, SHOW_PLAYER = 20, 22, 23, 24, 26, 27, 30, 31
CAMERA_FOCUS, SEND_AWARD, MOVE_CAMERA_POS, PLAYER_MOVE_POS, EFFECT_ACT, SHOW_BLACK, HIDE_BLACK = 33, 35, 36, 37, 40, 41, 42
SAVE_ENTITY, CARRY_ON, CARRY_OFF, SEND_ITEM, SCENE_CLR, FAR_BG, ENTITY_CLICK = 43, 44, 45, 47, 48, 50, 51
SCREEN_EFFECT, DEL_SCREEN_EFFECT, NODE_STATE, DEL_NODE_STATE, CHANGE_BODY = 52, 53, 54, 55, 56


def chain(area, points, roads=None):
    """Nodes at the points, each linked to the next; `roads` maps a link's index to its bend points."""
    ids = [area.node(x, y) for x, y in points]
    for i in range(len(ids) - 1):
        area.link(ids[i], ids[i + 1], (roads or {}).get(i, ()))
    return ids


def bend(a, b, count, swing):
    """Points strictly between a and b along a gentle arc."""
    (ax, ay), (bx, by) = a, b
    points = []
    for k in range(1, count + 1):
        t = k / (count + 1)
        points.append((round(ax + (bx - ax) * t), round(ay + (by - ay) * t + swing * math.sin(math.pi * t))))
    return points


def layout(count, start, step, rise):
    return [(start[0] + i * step, start[1] + round(rise * math.sin(i * 0.9))) for i in range(count)]


def area1():
    area = Area(1, (26, -85, 100.0), [[1003, 68, 283], [1001, 334, 577]])
    points = [(200, 400), (520, 460), (840, 380), (1160, 470)]
    ids = chain(area, points)
    end = area.node(1500, 900)
    area.link(ids[0], end, bend(points[0], (1500, 900), 16, 160))
    area.link(ids[-1], end)
    area.process(ids[0], PREFIX, [], [(SHOW_PASS_CDN, [], 0)])
    area.process(ids[1], NORMAL, [(MOVE_TO, [ids[1]])], [(CALL_MONSTER, [1, 840, 380, ids[2], 7], 0)])
    area.process(end, NORMAL, [(MOVE_TO, [end])], [(PASS_DUP, [0], 0)])
    return area


# The way of a dungeon that a player reaches by play. The camera centres the figure at each stop; the HUD holds the
# screen's top and bottom, the step counter and the trial's button its right and the soldiers' bar its upper left. So
# each node lies right of the one before and alternately a little above and below it, and what stands by the way
# stands below its lower nodes, in the band between the step counter and the trial's button, where it shows clear of
# them however far ahead it comes into sight, on every screen from the tall phone's to the tablet's; a step is as wide
# as a figure beside what stands by the next node, and the marker of the next node shows below the step counter. The
# side node is a nook beside the entry, left of it at the way's height, so that every way to the pass meets the
# monster.
# The player's figure as the map draws it about its foot: this far left and right of it, and this tall. A marker of a
# node linked to the figure's lies clear of it, to be tapped.
FIGURE = (69, 75, 175)
# The drawn size of a node's marker, centred on its node. It shows while what stands there bars the node, so what
# stands by a node stands beside its marker: dungeon 10's portal, an award that turns up in a nook, and what bars a
# node.
MARKER = (120, 80)
# Room between the figure's box and a marker beside it.
MARKER_ROOM = 10
# A near way's step: the figure's right half, a marker's half and 5 between, so that from each node the markers of
# the nodes before and after lie clear of the figure there, as the nook's does beside the entry. A wider step puts
# the name of what stands two links ahead off the phone's screen.
NEAR_STEP = (FIGURE[1] + MARKER[0] // 2 + 5, 60)
# Dungeon 9's way keeps the narrower step that its ferry's crossing was laid for: on a wider one the ferry's name, two
# links from the pass, lies across the edge of the phone's screen there, and no landing on the far bank right of the
# node keeps clear of the mountain spirit. The figure's box there reaches the markers beside it by 9 px.
FERRY_WAY_STEP = (125, 60)
# The size of the maps of such ways: the longest, of ten nodes and a portal, with room on each side as wide as half
# the tablet's screen and the nooks, so that the camera centres the figure at every node and nook; the way runs along
# the middle.
NEAR_MAP = 2400
NEAR_HEIGHT = 2100
NEAR_START = (700, 1000)
# How far below the node that it bars a monster of a near way stands.
MONSTER_DROP = 70
# Where dungeon 10's portal lies from the way's last lower node: below it, so far that the figure there keeps clear of
# that node's marker, and its portal, which stands right of the portal's own marker, keeps clear of the markers and
# figures by the way and shows its long name whole from the pass.
PORTAL_AT = (0, -(FIGURE[2] + MARKER[1] // 2 + MARKER_ROOM))
# A monster that bars a node of a near way stands this far below it, and so does a gear that bars one but the loading
# gears below: two nodes ahead of the figure, at its height, a monster on its node would have its name under the step
# counter. It stands over the marker of the node that it bars: the band between the step counter and the trial's
# button, which what stands by the way keeps to as the stops before show it, holds the markers of the way across
# its height, and no place in it clear of them holds a monster and its name.
ON_ITS_NODE = (0, -MONSTER_DROP)
# A loading gear that bars a node of a near way stands this far from the node, below the road from the node before:
# with its name, below the node's marker, which shows while the gear bars it, and left of the trial's button as the
# stops before show it.
BESIDE_MARKER = (-110, -175)
# The height of a name label above a figure.
NAME_HEIGHT = 24
# The cage stands below the road from the node before, as the fire does, but higher: its name 6 below the marker of the
# node before, so that the mist that comes where it stood, a patch as wide as the cage, lies clear of its own node's
# marker and above the trial's button as the stops before show it.
CAGE_AT = (BESIDE_MARKER[0], NEAR_STEP[1] - MARKER[1] // 2 - 6 - NAME_HEIGHT - CAGE[1])
# The ferry of dungeon 9 lies this far below the lower nodes, below their markers, clear of the figure there.
FERRY_DROP = 130


def near_way(count, start, step=NEAR_STEP):
    """The points of a near way of `count` nodes from `start`: each `step` right of the one before and alternately
    above it and level with the first, or the points themselves where `step` lists them, as dungeon 8's way does."""
    if isinstance(step, list):
        return step
    (x, y), (dx, dy) = start, step
    return [(x + i * dx, y + (dy if i % 2 else 0)) for i in range(count)]


def plain_area(area_id, count, start, bg, boss_at=None, gears=(), extra=None, late=None, monster=3, near=False,
               side=(0, (-NEAR_STEP[0], 40)), monster_offset=None, gold_offset=(-62, -130), step=NEAR_STEP, monster_bars=2):
    """A walk across the area: a monster (row `monster`) half-way, an award, and the pass at the far end. `late` scripts
    more after the pass, so that the ids before it stay as they are. A `near` way keeps each next node in sight; its
    `side` node is a nook off the way at an offset from the way's node of that index. The monster stands at
    `monster_offset` from the node that it bars, by default on a near way `ON_ITS_NODE`. It bars the node
    `monster_bars` of the way, the third by default, and comes at once; one that bars a node further on comes as the
    figure reaches the node before it."""
    area = Area(area_id, (0, 0, 100.0), bg)
    points = near_way(count, start, step) if near else layout(count, start, 360, 140)
    ids = chain(area, points, {} if near else {1: bend(points[1], points[2], 3, 80)})
    # A side branch that rejoins, so that there are two ways; on a near way, a nook beside the way, so that every way
    # to the pass meets the monster.
    if near:
        by, (dx, dy) = side
        side = area.node(points[by][0] + dx, points[by][1] + dy)
        area.link(ids[by], side)
    else:
        side = area.node(points[2][0] + 120, points[2][1] + 320)
        area.link(ids[1], side)
        area.link(side, ids[3])
    area.process(ids[0], PREFIX, [], [(SHOW_PASS_CDN, [], 0), (PLAY_SOUND, ["mystery_bg"], 0)])
    # The named ids are taken in ascending order, as the editor's counter hands them out.
    # A gear is (position, logic id) for a loading gear of row 1, or (position, logic id, (row, kind, parameter[,
    # count])[, offset]): a loading gear's parameter is the dungeon item that it asks for, and the count how many; the
    # offset moves one whose look is too large for its node off it; on a near way it stands `ON_ITS_NODE`.
    steps = [(boss_at or 0, "monster", None, None, None, None)] + [
        (gear[1], "gear", gear[0], gear[1], gear[2] if len(gear) > 2 else (1, LOADING, 0),
         gear[3] if len(gear) > 3 else (ON_ITS_NODE if near and step == NEAR_STEP else (0, 0))) for gear in gears]
    for _, kind, position, wanted, made, offset in sorted(steps, key=lambda step: step[0]):
        if kind == "monster":
            mx, my = monster_offset or (ON_ITS_NODE if near else (0, 0))
            bars = monster_bars
            coming = [] if bars == 2 else [(MOVE_TO, [ids[bars - 1]])]
            monster = area.process(ids[bars - 1], NORMAL, coming, [
                (CALL_MONSTER, [monster, points[bars][0] + mx, points[bars][1] + my, ids[bars],
                                facing(points[bars], points[bars - 1]) if bars != 2 else 7], 0, 0, boss_at)])
            monster_id = monster["inss"][0]["logicId"]
            # The gold lies beside the node that the monster barred, below it and to the left on a near way, clear
            # of the figure that steps there and of what stands by the nodes around.
            gold = (points[bars][0] + gold_offset[0], points[bars][1] + gold_offset[1]) if near else (
                points[3][0], points[3][1] + 60)
            area.process(ids[bars], NORMAL, [(MONSTER_DIE, [monster_id])], [(GEN_AWARD, [4, *gold, 0, ""], 0)])
        else:
            node = ids[position]
            gear_id, gear_kind, gear_param, *count = made
            # A loading gear stands on its node; another on the road to it, where the screen shows it beside the
            # figure.
            (x, y), (px, py) = points[position], points[position - 1]
            # On a near way, whose nodes lie a short step apart, each stands on its node, and one that the figure
            # answers clear of the figure's head.
            if gear_kind != LOADING and not near:
                x, y = (x + px) // 2, (y + py) // 2
            lift = 0 if near else 40
            x, y = x + offset[0], y + offset[1]
            area.process(node, NORMAL, [(MOVE_TO, [ids[position - 1]])],
                         [(GEN_GEAR, [gear_id, x, y - lift, node, gear_kind, gear_param, *(count or [0]), 0], 0, 0,
                           wanted)])
    if extra:
        extra(area, ids, points)
    area.process(ids[-1], NORMAL, [(MOVE_TO, [ids[-1]])], [(PASS_DUP, [0], 0)])
    if late:
        late(area, ids, points)
    return area


def facing(a, b):
    """The entity direction (1 to 8) of a figure at a that looks at b, by the sectors of the entity base."""
    angle = -math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) % 360
    for bound, direction in ((12, 3), (78, 2), (102, 1), (168, 8), (192, 7), (258, 6), (282, 5), (348, 4)):
        if angle <= bound:
            return direction
    return 3


# Where the opening's figure climbs the map. The camera centres it, and the step counter stands above and right of
# it, the tool bar and the entries below: each road therefore climbs steeply and bends left, or only a little right,
# so that the next marker lies above the figure and clear of them on every screen. The way stays away from the map's
# edges, where the camera would stop centring the figure.
OPENING_WAY = [(2443, 702), (2273, 962), (2353, 1222), (2143, 1482), (2233, 1742), (2023, 2002), (2113, 2262),
               (1903, 2522)]
# How far up the way, beyond the node that it bars, each of the opening's monsters stands: above that node's marker,
# which shows while it bars the node.
SPIRIT_BEYOND = 70


def beyond(point):
    """Where a monster that bars the opening's node at the point stands."""
    return point[0], point[1] + SPIRIT_BEYOND
# The area's ground: four pieces that the area's placement and the scale spread over the whole map of dungeon 6
# (3517 x 3045 from (-943, 118)), so that no edge of the ground comes into sight.
OPENING_GROUND = (943, -118, 110.0)


def area7():
    """Dungeon 6, where a new player begins."""
    area = Area(7, OPENING_GROUND, [[2001, 0, 0], [2002, 1600, 0], [2003, 0, 1500], [2004, 1600, 1500]])
    points = OPENING_WAY
    ids = chain(area, points, {4: bend(points[4], points[5], 4, -60)})
    enter = ids[0]
    (ex, ey) = points[0]
    # The opening: after the prologue story the characters speak under a screen lock, a title, then role creation.
    # The greeters stand in sight of the entry and of the first stop, clear of the HUD on every screen: 女娲, who
    # speaks, behind the entry, with room for her words on her left, and so right of the first stop, between the step
    # counter and the trial's button; 伏羲 left of the entry, below the first road, and so under the first stop, above
    # the tool bar and left of the road back.
    nuwa = (ex + 30, ey + 185)
    fuxi = (ex - 205, ey + 25)
    opening = area.process(enter, NORMAL, [(STORY_DONE, [1000])], [
        (LOCK, [], 0),
        (CALL_NPC, [1, *nuwa, 0, facing(nuwa, (ex, ey))], 0),
        (CALL_NPC, [2, *fuxi, 0, facing(fuxi, (ex, ey))], 300),
        (MOVE_CAMERA, [enter, 800], 800),
        (ADD_EFFECT, ["mystery_light", ex, ey + 40, "animation", 0, 0], 500),
        (PLAY_SOUND, ["mystery_moon1"], 0),
        (PLAY_SOUND, ["mystery_wind"], 300),
    ])
    npc_a = opening["inss"][1]["logicId"]
    npc_b = opening["inss"][2]["logicId"]
    opening["inss"] += [
        ins(area, opening, DO_ACTION, [npc_a, "attack", 0, 0], 600),
        ins(area, opening, ENTITY_SAY, [npc_a, "此地便是女娲秘境，小心前行。", 2000, 0, ""], 2000),
        ins(area, opening, SET_ENTITY_DIR, [npc_b, facing(fuxi, points[1])], 200),
        ins(area, opening, UNLOCK, [], 0),
        ins(area, opening, PLAY_STORY, [1001], 0, 1),
    ]
    area.process(enter, NORMAL, [(STORY_DONE, [1001])], [
        (SHOW_TITLE, ["女娲秘境"], 1500, 1),
        (CREATE_ROLE, [], 0),
    ])
    area.process(enter, PREFIX, [], [(SHOW_PASS_CDN, [], 0)])
    area.process(ids[1], NORMAL, [(ROLE_DONE, [])], [(PLAYER_SAY, ["前面好像有什么东西。", 1500, 0], 1500)])
    # The spirit stands a little beyond the node that it bars, up the way: from two nodes back its name lies above the
    # top of every screen, the tall phone's too, and not across it.
    spirit_at = beyond(points[3])
    spirit = area.process(ids[2], NORMAL, [], [
        (CALL_MONSTER, [6, *spirit_at, ids[3], facing(spirit_at, points[2])], 0)])
    # The moon lies right of its node, where the figure that arrives leaves it whole, and bars the node on: the way
    # climbs a screen's worth from stop to stop, and one left behind would lie under the HUD's bottom bar.
    area.process(ids[3], NORMAL, [], [(GEN_AWARD, [1002, points[3][0] + 115, points[3][1], ids[4], "女娲的月华"], 0)])
    # The boss, whose death the catalogue names, with a section of its own.
    boss = area.process(ids[4], NORMAL, [(MOVE_TO, [ids[4]])],
                        [(CALL_MONSTER, [5, *beyond(points[5]), ids[5], facing(points[5], points[4])], 0, 0, 70539)],
                        wanted=70537)
    # Its gold lies right of the node that it barred, and bars the node on, as the moon does.
    area.process(ids[5], NORMAL, [(MONSTER_DIE, [boss["inss"][0]["logicId"]])],
                 [(GEN_AWARD, [4, points[5][0] + 130, points[5][1], ids[6], ""], 0)])
    area.process(ids[-1], NORMAL, [(MOVE_TO, [ids[-1]])], [(PASS_DUP, [0], 0)])
    # Added later, after the last id above, which saved runs hold by number. The figure was made before the role,
    # with the placeholder's name and body: once the role exists it takes the role's own.
    area.process(enter, NORMAL, [(ROLE_DONE, [])], [(SHOW_PLAYER, [], 0)])
    # A second monster bars the way once the first has fallen, so that the third moon's three kills can be had.
    area.process(ids[3], NORMAL, [(MONSTER_DIE, [first_id(spirit)])],
                 [(CALL_MONSTER, [7, *beyond(points[4]), ids[4], facing(points[4], points[3])], 0)])
    # The greeters see the figure off as it moves on from the entry and stay behind: the way climbs a screen's worth
    # from stop to stop, and from the second stop on they would stand under the HUD's bottom bar. 伏羲 speaks, below
    # the figure, where his words keep clear of the step counter.
    area.process(ids[1], NORMAL, [(MOVE_TO, [ids[1]])], [
        (ENTITY_SAY, [npc_b, "前路凶险，去吧。", 2000, 0, ""], 2000),
        (ENTITY_DIE, [npc_a], 0),
        (ENTITY_DIE, [npc_b], 0),
    ])
    return area


def ins(area, process, kind, params, time, skip=0):
    return {"logicId": area.take(), "proId": process["logicId"], "posNode": process["posNode"], "type": kind,
            "params": params, "time": time, "skip": skip}


def beside_nook(area, nook):
    """Where an award turns up in a nook: below its left, where the figure that arrives there leaves it whole, and
    left of the nook's marker."""
    return (area.nodes[nook]["x"] - MARKER[0] // 2 - 50, area.nodes[nook]["y"] - 100)


def random_branch(area, ids, points):
    """A draw in the nook off the way: one of two awards, beside the nook below its left, where the figure that
    arrives there leaves it whole."""
    nook = next(node for node in area.nodes if node not in ids)
    roll = area.process(nook, NORMAL, [(MOVE_TO, [nook])], [(RANDOM_NUM, [], 0)])
    roll_id = roll["inss"][0]["logicId"]
    beside = beside_nook(area, nook)
    area.process(nook, NORMAL, [(RANDOM_IN, [roll_id, 0, 49])], [(GEN_AWARD, [2, *beside, 0, ""], 0)])
    area.process(nook, NORMAL, [(RANDOM_IN, [roll_id, 50, 100])], [(GEN_AWARD, [3, *beside, 0, ""], 0)])


def first_id(record):
    return record["inss"][0]["logicId"]


def ins_id(record, index):
    return record["inss"][index]["logicId"]


def dungeon7_script(area, ids, points):
    """Dungeon 7: a dusky tint, a gate that a node block keeps shut, and a warning before the boss."""
    (x3, y3), (x5, y5) = points[3], points[5]
    area.process(ids[0], PREFIX, [], [(SCENE_CLR, ["#c0cce8", 235], 0)])
    warning = area.process(ids[3], NORMAL, [(MOVE_TO, [ids[3]])], [
        (LOCK, [], 0, 1),
        (SET_BLOCK, [ids[5], 1], 0),
        (MOVE_CAMERA_POS, [x5, y5, 800], 800, 1),
        (SHAKE, [6, 0], 500),
        (ENTITY_SAY, [80248, "谁敢闯我的山门！", 1500, 1, ""], 1500),
        (DO_ACTION, [80248, "attack", 0, 0], 600),
        (SET_ENTITY_DIR, [80248, 6], 0),
        (MOVE_CAMERA, [ids[3], 500], 500),
        (UNLOCK, [], 0, 1),
    ])
    area.process(ids[4], NORMAL, [(MOVE_TO, [ids[4]])], [(SET_BLOCK, [ids[5], 0], 0)])
    area.process(ids[4], NORMAL, [(BLOCK_GONE, [ids[5]])], [
        (SHOW_TITLE, ["山门已开", 2], 1500, 1),
        (PLAY_SOUND, ["mystery_thunder"], 0),
    ])
    area.process(ids[5], NORMAL, [(MOVE_TO, [ids[5]])], [
        (FAR_BG, [105], 0),
        (SCENE_CLR, ["0xe8c8a8", 245], 0),
        (EMPTY, [], 300),
        (TEST_INS, ["黄风", "起"], 0),
    ])
    # Added later, after the last id above. The boss's two guards bar the way on, so that the three kills of the third
    # moon lie on it: 虎先锋 the gate's road, who warns the figure off when it comes near, and a mountain spirit the
    # road beyond the gate.
    guard = first_id(guard_the_way(area, ids, points, 9, 4))
    guard_the_way(area, ids, points, 10, 6)
    x4, y4 = points[4]
    for instruct in warning["inss"]:
        if instruct["type"] == MOVE_CAMERA_POS:
            instruct["params"] = [x4, y4, 800]
        elif instruct["type"] in (ENTITY_SAY, DO_ACTION):
            instruct["params"][0] = guard
        elif instruct["type"] == SET_ENTITY_DIR:
            instruct["params"] = [guard, facing(points[4], points[3])]
    # Added after that: the nook beside the entry, where the figure finds ingots, for two of the steps that a
    # moon counts.
    nook_award(area, ids, 4, "山石后面藏着几锭元宝。")


def guard_the_way(area, ids, points, monster, index, offset=ON_ITS_NODE):
    """A monster of row `monster` that bars the node `index` of the area's way from the start, facing back along it,
    at an offset from the node."""
    x, y = points[index]
    return area.process(ids[index - 1], NORMAL, [], [
        (CALL_MONSTER, [monster, x + offset[0], y + offset[1], ids[index], facing(points[index], points[index - 1])],
         0)])


def dungeon11_script(area, ids, points):
    """Dungeon 11: two fire creatures bar the way after the mountain spirit, so that the three kills of its third
    moon lie on it."""
    guard_the_way(area, ids, points, 15, 4)
    # The second bars the pass, below it as the first stands below its node.
    guard_the_way(area, ids, points, 16, 6)
    # Added later, after the last id above: the nook beside the entry, where the figure finds spirit stones,
    # for two of the steps that a moon counts.
    nook_award(area, ids, 3, "熔岩旁的石缝里嵌着几块灵石。")


# Dungeon 8's way, which passes gears as wide as the figure. The camera centres the figure at each stop; the HUD holds
# the band between the step counter and the trial's button for what lies ahead, and what lies behind is clear of it
# from the tool bar up to the soldiers' bar. So each node lies this far right of the one before, wide enough that the
# markers of the nodes before and after lie clear of the figure, at these heights from the first, and what bars a node
# stands below the figure on a node that is higher than the nodes before it: below the road from there, right of its
# figure's foot, where that node shows it beside the figure and the nodes before show it within the band; what the
# nodes after see of it lies behind them. The entry and the second node lie level, so that the painting's master, who
# stands below the second, shows within the band from the nook beside the entry; the way climbs to the fifth node,
# below which the trial's gate stands, then to the painting's node, and ends a little lower, the guide's node and the
# pass level.
DUNGEON8_START = (750, 1100)
DUNGEON8_STEP = 145
DUNGEON8_HEIGHTS = [0, 0, 0, 30, 100, 170, 115, 115]
# Where each thing stands from the node whose figure it stands below: the stele (barring the second node) below the
# entry, the painting's master (barring the third) and his gold below the second node, the painting (barring the
# sixth) below the fourth and the trial's gate below the fifth, each clear of the node's marker and right of the
# marker of the node before; the gold lies about where the master's foot stood, below the second node's marker.
DUNGEON8_STELE = (-25, -230)
DUNGEON8_MASTER = (5, -236)
DUNGEON8_GOLD = (25, -140)
DUNGEON8_PAINTING = (25, -180)
DUNGEON8_GATE = (40, -228)
# The nook of the trial's gate, from the fifth node: right of it, level with it and below the painting's node, so
# that the painting's name shows whole from it, its marker clear of the figure on the fifth node and above the gate.
DUNGEON8_NOOK = (140, -10)
# The nook beside the entry, from the entry: left of it and below, so that the entry's marker lies below the step
# counter as the nook shows it and the master within the band. The heart-asking stone, from the nook: above its
# marker, left of the figure on the entry, and its name whole on the screen from the second node.
DUNGEON8_ENTRY_NOOK = (-145, -70)
DUNGEON8_STONE = (7, 45)
# Where the guide waits, from her node: below the road from the painting's node, clear of the markers around and left
# of the step counter as the gate's nook shows her.
DUNGEON8_GUIDE = (-45, -295)


def dungeon8_from(under, offset, node):
    """An offset from the node `node` of dungeon 8's way of what stands at `offset` from the node `under`."""
    points = dungeon8_way()
    return (points[under][0] + offset[0] - points[node][0], points[under][1] + offset[1] - points[node][1])


def dungeon8_way():
    """The points of dungeon 8's way."""
    (x, y) = DUNGEON8_START
    return [(x + i * DUNGEON8_STEP, y + rise) for i, rise in enumerate(DUNGEON8_HEIGHTS)]


# Dungeon 8's lit scroll, the ornament 1005, drawn about its centre: where the painting stood, which it shows whole.
SCROLL = 1005


def scroll_at(points):
    """The middle of the painting's look (150 x 110 from its foot), below the fourth node."""
    x, y = points[3][0] + DUNGEON8_PAINTING[0], points[3][1] + DUNGEON8_PAINTING[1]
    return x, y + 55


def dungeon8_script(area, ids, points):
    """Dungeon 8: the painting gear's answers light the scroll, and a guide waits for the figure past the boss."""
    (x4, y4), (x6, y6) = points[4], points[6]
    lit = area.process(ids[5], NORMAL, [(GEAR_DONE, [90132, 1])], [
        (SEND_ITEM, [2, 1], 0),
        (SHOW_PASS_CDN, [], 0),
        (MAP_SPIRIT, [SCROLL, *scroll_at(points), 220, 84, 15], 0),
        (ADD_EFFECT, ["mystery_light", x4, y4 - 60, "animation,idle", 1, 1], 0),
        (ADD_EFFECT, ["mystery_light", x4, y4, "animation", 0, 2], 0),
    ])
    effect = ins_id(lit, 3)
    shown = area.process(ids[5], NORMAL, [(ANY_RESULT, [90132, 2, 3, 0, 0, 0])], [
        (SCREEN_EFFECT, ["mystery_win", "bao1,bao2", 0], 1200),
    ])
    area.process(ids[5], NORMAL, [(ANY_RESULT, [90132, 2, 3, 0, 0, 0])], [
        (REMOVE_EFFECT, [effect], 0),
        (DEL_SCREEN_EFFECT, [first_id(shown)], 0),
    ])
    # The guide comes as the figure arrives and waits right of the node and below it (`DUNGEON8_GUIDE`); she stays
    # there: a follower would stand a step behind the figure on the road it came by, which puts one's name over the
    # other's figure. Where she once joined the figure, she turns to it; the ids stay, which saved runs hold.
    guide_at = (x6 + DUNGEON8_GUIDE[0], y6 + DUNGEON8_GUIDE[1])
    guide = area.process(ids[6], NORMAL, [(MOVE_TO, [ids[6]])], [(CALL_NPC, [1, *guide_at, 0, 3], 0)])
    npc = first_id(guide)
    area.process(ids[6], NORMAL, [(MOVE_TO, [ids[6]])], [
        (SET_ENTITY_DIR, [npc, facing(guide_at, (x6, y6))], 0),
        (EMPTY, [], 600),
        (EMPTY, [], 0),
        (PLAY_STORY, [2001], 0, 1),
    ])
    # Once the story has told of the lit way, the way on shows by its marker and its running arrow: a pointer's hand,
    # which reaches right and down from where it points, found no room by the pass between the figure's name, the
    # guide and the step counter. The instruction keeps its id, which saved runs hold, and does nothing.
    area.process(ids[6], NORMAL, [(STORY_DONE, [2001])], [(EMPTY, [], 0)])
    # The stele's riddle bars the way on; the trial's gate bars the nook 90009 off the fifth node, where the pearl of
    # the painting lies.
    # Each stands below the figure on a node before the one it bars (`DUNGEON8_STELE`, `DUNGEON8_GATE`).
    (x0, y0), (x1, y1) = points[0], points[1]
    side = next(node for node in area.nodes if node not in ids)
    stele = area.process(ids[1], NORMAL, [], [
        (GEN_GEAR, [301, x0 + DUNGEON8_STELE[0], y0 + DUNGEON8_STELE[1], ids[1], WORD, 1, 0, 0], 0)])
    stele_id = first_id(stele)
    area.process(ids[1], NORMAL, [(GEAR_DONE, [stele_id, 1])], [
        (PLAYER_SAY, ["石碑缓缓沉入地下。", 1200, 0], 600),
        (ENTITY_DIE, [stele_id], 0),
    ])
    (x4, y4) = points[4]
    gate = area.process(side, NORMAL, [], [
        (GEN_GEAR, [401, x4 + DUNGEON8_GATE[0], y4 + DUNGEON8_GATE[1], side, TRIAL, 1001, 0, 0], 0)])
    gate_id = first_id(gate)
    area.process(side, NORMAL, [(GEAR_DONE, [gate_id, 1])], [
        (ENTITY_DIE, [gate_id], 0),
        (SEND_ITEM, [1, 1], 0),
        (PLAYER_SAY, ["门后藏着一颗莲台通灵珠。", 1500, 0], 0),
    ])
    area.process(side, NORMAL, [(GEAR_DONE, [gate_id, 2])], [(PLAYER_SAY, ["门纹丝不动，只能另寻他路。", 1500, 0], 0)])
    # Beaten, the painting's master leaves a pearl too.
    area.process(ids[2], NORMAL, [(MONSTER_DIE, [90095])], [(SEND_ITEM, [1, 1], 0)])
    # Beside the entrance the heart-asking stone bars a nook with a choice of two paths; either answer clears it,
    # and each has its own remark. The nook and the stone lie as `DUNGEON8_ENTRY_NOOK` and `DUNGEON8_STONE` say.
    nook_at = (x0 + DUNGEON8_ENTRY_NOOK[0], y0 + DUNGEON8_ENTRY_NOOK[1])
    nook = area.node(*nook_at)
    area.link(ids[0], nook)
    stone_at = (nook_at[0] + DUNGEON8_STONE[0], nook_at[1] + DUNGEON8_STONE[1])
    stone = area.process(nook, NORMAL, [], [(GEN_GEAR, [302, *stone_at, nook, SELECT, 901, 0, 0], 0)])
    stone_id = first_id(stone)
    for answer, remark in ((1, "溪水潺潺，小径尽头是一片空地。"), (2, "竹林深处，风吹竹叶沙沙作响。")):
        area.process(nook, NORMAL, [(GEAR_DONE, [stone_id, answer])], [
            (PLAYER_SAY, [remark, 1500, 0], 600),
            (ENTITY_DIE, [stone_id], 0),
        ])
    # Solved, the painting gives way, as the stele and the gate do: the road beyond it leads to the guide's story
    # and the pass. Scripted last, so that the ids before it stay as they are.
    area.process(ids[5], NORMAL, [(GEAR_DONE, [90132, 1])], [(ENTITY_DIE, [90132], 0)])


def dungeon9_script(area, ids, points):
    """Dungeon 9: a ferry across the painting, a fox's body for a while, and the figure carried to the far bank, where
    it steps off below the node on, so that the ferry stays clear of the figure there."""
    (x5, y5), (x6, y6) = points[5], points[6]
    # The ferry comes as the figure reaches the water, below the boarding node, between the markers of the nodes
    # around it and clear of them, and carries the figure to below the node on, clear of the trial's button as the
    # boarding node shows it.
    near_bank, far_bank = (x5 + 10, y6 - FERRY_DROP), (x6 - 35, y6 - FERRY_DROP)
    ferry = area.process(ids[4], NORMAL, [(MOVE_TO, [ids[5]])], [
        (CALL_NPC, [1998, *near_bank, 0, 1], 0),
        (ADD_EFFECT, ["mystery_light", x5, y5, "animation", 1, 0], 0),
    ])
    boat, glow = ins_id(ferry, 0), ins_id(ferry, 1)
    # The figure steps aboard as a fox, the ferry's own move carries it, and it steps off on the far bank. The ids
    # stay as the crossing had them, which saved runs hold: showing the figure gives it the role's own body again, so
    # the fox's body comes after it.
    crossing = area.process(ids[5], NORMAL, [(MOVE_TO, [ids[5]])], [
        (LOCK, [], 0),
        (HIDE_PLAYER, [], 0),
        (CHANGE_BODY, ["mystery_fox"], 0),
        (SHOW_PLAYER, [], 0),
        (PLAYER_MOVE_POS, [near_bank[0], near_bank[1] + 10, 900, 0], 900),
        (CARRY_ON, [0, boat], 0),
        (CAMERA_FOCUS, [boat], 0),
        (ENTITY_MOVE, [boat, *far_bank, 1200], 1200),
        (CARRY_OFF, [0], 0),
        (CAMERA_FOCUS, [0], 0),
        (TRANS_NODE, [ids[6], 400], 400),
        (SET_PLAYER_DIR, [3], 0),
        (SAVE_ENTITY, [boat], 0),
        (EFFECT_ACT, [glow, "idle", 1], 0),
        # The camera, which followed the ferry, centres the figure again, so that the way on shows.
        (MOVE_CAMERA, [ids[6], 400], 400),
        (CHANGE_BODY, ["0"], 0),
        (UNLOCK, [], 0),
    ])
    steps = crossing["inss"]
    steps[2], steps[3] = steps[3], steps[2]
    # Added later, after the last id above: answered, the ferry's gear gives way to the ferry.
    gives_way(area, ids[4], 100133)
    # Added after that: the snow of Kunlun that puts out the phantom, on the third node, which every way to the ferry
    # passes.
    area.process(ids[2], NORMAL, [(MOVE_TO, [ids[2]])], [
        (SEND_ITEM, [8, 1], 0),
        (PLAYER_SAY, ["拾得一捧昆仑雪，或许能熄灭前方的幻象。", 1500, 0], 0),
    ])
    # Added after that: the camera comes back to the figure once the ferry's gear is answered.
    camera_back(area, ids[4], 100133, ids[3])


def camera_back(area, node, gear, at):
    """A loading gear centres the camera on itself, and a walk's follow keeps the figure where it stands on the
    screen: once the gear is answered, the camera comes back to the figure at `at`, so that the next node's marker
    keeps clear of the HUD."""
    area.process(node, NORMAL, [(GEAR_DONE, [gear, 1])], [(MOVE_CAMERA, [at, 300], 300)])


def gives_way(area, node, gear):
    """The gear, once answered right, leaves the node that it bars."""
    area.process(node, NORMAL, [(GEAR_DONE, [gear, 1])], [(ENTITY_DIE, [gear], 0)])


def dungeon10_script(area, ids, points):
    """Dungeon 10: the fire's trial under a black cover, a drawn omen that picks the far background, burning ground
    that leaves its mark for some steps, the mist under the locked cage, and a portal onwards that asks before it
    takes the figure."""
    (x2, y2), (x5, y5) = points[2], points[5]
    area.process(ids[2], NORMAL, [(MOVE_TO, [ids[2]])], [(CREATE_ROLE, [], 0)])
    area.process(ids[2], NORMAL, [(ROLE_DONE, [])], [(PLAYER_SAY, ["火光就在前方。", 1500, 1], 1500)])
    area.process(ids[3], NORMAL, [(MOVE_TO, [ids[3]])], [
        (SHOW_BLACK, [], 500),
        (MAIN_PLAYER_MOVE, [], 0),
        (SEND_AWARD, [3], 0),
        (HIDE_BLACK, [], 0),
        (NODE_STATE, [ids[5], 1, 3], 0),
    ])
    omen = area.process(ids[4], NORMAL, [(MOVE_TO, [ids[4]])], [(RANDOM_NUM, [1, 100], 0)])
    roll = first_id(omen)
    area.process(ids[4], NORMAL, [(RANDOM_IN, [roll, 1, 50])], [(FAR_BG, [106], 0), (SCENE_CLR, ["#ffb898", 240], 0)])
    area.process(ids[4], NORMAL, [(RANDOM_IN, [roll, 51, 100])], [(FAR_BG, [107], 0), (SCENE_CLR, ["#a8c8ff", 240], 0)])
    area.process(ids[5], NORMAL, [(GEAR_DONE, [110619, 1])], [(DEL_NODE_STATE, [ids[5]], 0)])
    area.process(ids[6], NORMAL, [(MOVE_TO, [ids[6]])], [(ENTITY_DIE, [110619], 0)])
    (xp, yp) = points[-2]
    portal = area.node(xp + PORTAL_AT[0], yp + PORTAL_AT[1])
    area.link(ids[-2], portal)
    area.process(portal, NORMAL, [(MOVE_TO, [portal])], [(TRANS_MYSTERY, [11], 0)])
    # Added later, after the last id above: each gear, answered, gives way, so that the nodes behind them are reached.
    for position, gear in ((4, 110494), (6, 110619), (8, 110732)):
        gives_way(area, ids[position], gear)
    # Added after that: the cage's key, on the node before it.
    area.process(ids[7], NORMAL, [(MOVE_TO, [ids[7]])], [
        (SEND_ITEM, [9, 1], 0),
        (PLAYER_SAY, ["墙上挂着一把钥匙，正好能打开前面的牢笼。", 1500, 0], 0),
    ])
    # Added after that: answered, each gear lets the camera come back to the figure.
    for position, gear in ((4, 110494), (6, 110619), (8, 110732)):
        camera_back(area, ids[position], gear, ids[position - 1])
    # The mist of the third moon lies under the locked cage: it comes where the cage stood, barring the cage's node,
    # once the cage is open, and the camera comes back to the node before as it does for the cage. The ids stay, which
    # saved runs hold; the arrival that once took the mist away where it stood before does nothing.
    mist = next(pro for node in area.nodes.values() for pro in node["process"]
                if any(i["logicId"] == 110619 for i in pro["inss"]))
    area.nodes[mist["posNode"]]["process"].remove(mist)
    mist["posNode"] = ids[8]
    for part in mist["cdns"] + mist["inss"]:
        part["posNode"] = ids[8]
    mist["cdns"][0].update(type=GEAR_DONE, params=[110732, 1])
    cage = next(i for node in area.nodes.values() for pro in node["process"] for i in pro["inss"]
                if i["logicId"] == 110732)
    mist["inss"][0]["params"][1:4] = cage["params"][1:4]
    area.nodes[ids[8]]["process"].append(mist)
    for node in area.nodes.values():
        for pro in node["process"]:
            for instruct in pro["inss"]:
                arrival = pro["cdns"] and pro["cdns"][0]["type"] == MOVE_TO
                if instruct["type"] == ENTITY_DIE and instruct["params"] == [110619] and arrival:
                    instruct.update(type=EMPTY, params=[])
                elif instruct["type"] == MOVE_CAMERA and any(c["params"] == [110619, 1] for c in pro["cdns"]):
                    instruct["params"][0] = ids[7]
    # Added after that: the portal stands as a portal, a gear of its own on its node, which asks as the figure
    # reaches the node beside it whether to leave this run without its pass; only a yes lets the figure through, and
    # carries it in, where the portal's node takes it on to dungeon 11. The portal, 110 wide, stands right of its
    # node's marker, which shows while it bars the node; the portal's row holds no other node.
    px, py = area.nodes[portal]["x"], area.nodes[portal]["y"]
    gate = area.process(portal, NORMAL, [(MOVE_TO, [ids[-2]])],
                        [(GEN_GEAR, [406, px + MARKER[0] // 2 + 55, py, portal, SELECT, 1003, 0, 0], 0)])
    gate_id = first_id(gate)
    area.process(portal, NORMAL, [(GEAR_DONE, [gate_id, 1])], [
        (CANCEL_BLOCK, [gate_id], 0),
        (TRANS_NODE, [portal, 600], 600),
    ])
    area.process(portal, NORMAL, [(GEAR_DONE, [gate_id, 2])], [(PLAYER_SAY, ["还是先走完这里的路吧。", 1500, 0, ""], 0)])
    # The nook beside the entry: a pouch of silver turns up there.
    nook_award(area, ids, 2, "角落的碎石下压着一袋银两。")


def nook_award(area, ids, award, remark):
    """The nook off a near way: as the figure reaches it, an award of row `award` turns up beside it, below its left,
    where the figure there leaves it whole, and the figure says so."""
    nook = ids[-1] + 1
    assert nook in area.nodes and nook not in ids, nook
    beside = beside_nook(area, nook)
    area.process(nook, NORMAL, [(MOVE_TO, [nook])], [
        (GEN_AWARD, [award, *beside, 0, ""], 0),
        (PLAYER_SAY, [remark, 1500, 0, ""], 0),
    ])


def camera_to_area6(area, ids, points):
    # A camera move of area 5 to a node of area 6, which lies beside it in dungeon 5.
    area.process(ids[-2], NORMAL, [(MOVE_TO, [ids[-2]])], [(MOVE_CAMERA, [60005, 600], 600)])


# The width of an area's ground piece; each piece is as tall as the later dungeons' maps and more.
GROUND_PIECE = 1600
GROUND_HEIGHT = 1500


def ground(picture, width, height=GROUND_HEIGHT):
    """Pieces of one picture side by side and one above another across a map `width` wide and `height` high, so that
    no edge of the ground shows."""
    return [[picture, x, y] for y in range(0, height, GROUND_HEIGHT) for x in range(0, width, GROUND_PIECE)]


def areas():
    made = [area1()]
    made.append(plain_area(2, 6, (200, 500), [[1101, 0, 0]]))
    made.append(plain_area(3, 5, (200, 500), [[1102, 0, 0]]))
    made.append(plain_area(5, 6, (300, 600), [[1201, 0, 0]], extra=camera_to_area6))
    made.append(plain_area(6, 6, (200, 500), [[1202, 0, 0]]))
    made.append(area7())
    made.append(plain_area(8, 8, NEAR_START, ground(2101, NEAR_MAP, NEAR_HEIGHT), boss_at=80248, late=dungeon7_script,
                           monster=8, near=True))
    # Dungeon 8's way, its nook off the fifth node with the trial's gate, and the master and his gold, as the
    # constants of its script say.
    made.append(plain_area(9, 8, DUNGEON8_START, ground(2201, NEAR_MAP, NEAR_HEIGHT), boss_at=90095,
                           gears=[(5, 90132, (102, PICTURE, 1), dungeon8_from(3, DUNGEON8_PAINTING, 5))],
                           late=dungeon8_script, monster=11, near=True, side=(4, DUNGEON8_NOOK), step=dungeon8_way(),
                           monster_offset=dungeon8_from(1, DUNGEON8_MASTER, 2),
                           gold_offset=dungeon8_from(1, DUNGEON8_GOLD, 2)))
    # Dungeon 9's nook, where a draw gives an award, lies off the entrance; its mountain spirit, whose kill is the
    # moon of reaching the painting's other side, comes to bar the far bank's second node as the ferry sets the figure
    # down, below it with what stands by the way, and leaves its gold below the far bank's way.
    made.append(plain_area(10, 9, NEAR_START, ground(2301, NEAR_MAP, NEAR_HEIGHT),
                           gears=[(4, 100133, (513, LOADING, 8, 1), BESIDE_MARKER)], extra=random_branch,
                           boss_at=100421, late=dungeon9_script, monster=12, near=True, side=(0, (-FERRY_WAY_STEP[0], 40)),
                           monster_bars=7, monster_offset=(0, -170 - FERRY_WAY_STEP[1]), gold_offset=(-20, -150),
                           step=FERRY_WAY_STEP))
    made.append(plain_area(11, 10, NEAR_START, ground(2401, NEAR_MAP, NEAR_HEIGHT),
                           gears=[(4, 110494, (3, LOADING, 0), BESIDE_MARKER), (6, 110619, (514, LOADING, 0)),
                                  (8, 110732, (4, LOADING, 9, 1), CAGE_AT)],
                           late=dungeon10_script, monster=13, near=True))
    made.append(plain_area(12, 7, NEAR_START, ground(2501, NEAR_MAP, NEAR_HEIGHT), late=dungeon11_script, monster=14, near=True))
    return {area.id: area for area in made}


# Dungeon id: name, entry node (None: the first node of the first area), far background, version, size, placements.
# The version is the server's: a run keeps the version of the tables that it was entered on, and the load rules for
# runs of older tables move only those (server/features/mystery.cpp, `kWaysLaidAnew`). A change of a dungeon's way or
# script that a saved run must be moved for raises its version, and its rule names that version.
DUNGEONS = {
    1: ("测试", None, 101, 1, (1800, 1200), [(1, 0, 0)]),
    2: ("共用区域甲", None, 101, 1, (2400, 1200), [(2, 0, 0)]),
    3: ("共用区域乙", None, 101, 1, (4200, 1200), [(2, 14, -20), (3, 2200, 0)]),
    4: ("", 0, 0, 1, (100, 100), []),
    5: ("双区域", None, 101, 1, (4800, 1300), [(5, 0, 0), (6, 2275, 123)]),
    6: ("女娲秘境·上", 70001, 101, 10, (3517, 3045), [(7, -943, 118)]),
    7: ("女娲秘境·下", None, 102, 4, (NEAR_MAP, NEAR_HEIGHT), [(8, 0, 0)]),
    8: ("伏羲秘境·上", None, 103, 4, (NEAR_MAP, NEAR_HEIGHT), [(9, 0, 0)]),
    9: ("伏羲秘境·下", None, 103, 4, (NEAR_MAP, NEAR_HEIGHT), [(10, 0, 0)]),
    10: ("燧皇秘境·上", None, 104, 4, (NEAR_MAP, NEAR_HEIGHT), [(11, 0, 0)]),
    11: ("燧皇秘境·下", None, 104, 3, (NEAR_MAP, NEAR_HEIGHT), [(12, 0, 0)]),
}
AREA_IDS = list(range(1, 14))
AREA_BACKGROUNDS = [*range(1001, 1008), *range(2000, 2015), *range(3001, 3005), *range(4001, 4009)]


def quoted(text):
    # The escapes that the record reader turns back into the same text.
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\r", "\\r")
    return f'"{escaped}"'


def param_text(value):
    if isinstance(value, str):
        return quoted(value)
    if isinstance(value, float) and not value.is_integer():
        return "%.14g" % value
    return str(int(value))


def area_module(record):
    """The text of dupAreaConfig<A>, piece by piece as the area editor writes it. The shipped entries keep the values
    they were given; the editor writes as many as the kind's row of today lists."""
    info = record["mapInfo"]
    bg = ",".join("{%d,%d,%d}" % tuple(piece) for piece in record["bg"])
    text = "local M={mapInfo={x=%d,y=%d,scale=%.2f},bg={%s},tNodeList={" % (info["x"], info["y"], info["scale"], bg)
    nodes = record["tNodeList"]
    for key in sorted(nodes, key=int):
        node = nodes[key]
        roads = ",".join("{endId=%d,path={%s},roadId=%d}" % (
            road["endId"], ",".join("{x=%d,y=%d}" % (p["x"], p["y"]) for p in road["path"]), road["roadId"])
            for road in node["tRoad"])
        processes = []
        for pro in node["process"]:
            cdns = ",".join("{logicId=%d,proId=%d,posNode=%d,type=%d,params={%s}}" % (
                c["logicId"], pro["logicId"], node["logicId"], c["type"], ",".join(map(param_text, c["params"])))
                for c in pro["cdns"])
            inss = ",".join("{logicId=%d,proId=%d,posNode=%d,type=%d,params={%s},time=%d,skip=%d}" % (
                i["logicId"], pro["logicId"], node["logicId"], i["type"], ",".join(map(param_text, i["params"])),
                i["time"], i["skip"]) for i in pro["inss"])
            processes.append("{logicId=%d,posNode=%d,type=%d,cdns={%s},inss={%s}}" % (
                pro["logicId"], node["logicId"], pro["type"], cdns, inss))
        nexts = "".join("%d," % n for n in node["nexts"] if str(n) in nodes)
        text += "[%d]={logicId=%d,x=%d,y=%d,lasts={%s},nexts={%s},tRoad={%s},process={%s}}," % (
            node["logicId"], node["logicId"], node["x"], node["y"], ",".join(map(str, node["lasts"])), nexts, roads,
            ",".join(processes))
    return text + "},}\nreturn M"


def dungeon_module(record):
    places = "".join("{id = %d,x = %d,y = %d,wid = %d,hei = %d}," % (p["id"], p["x"], p["y"], p["wid"], p["hei"])
                     for p in record["areaList"])
    return ("local M = {id = %d,name = %s,enterNodeId = %d,passdes = %s,farbg = %d, version = %d, wid = %d,hei = %d,"
            "areaList = {%s},} return M") % (record["id"], quoted(record["name"]), record["enterNodeId"],
                                             quoted(record["passdes"]), record["farbg"], record["version"],
                                             record["wid"], record["hei"], places)


def id_list_module(ids):
    return "local M = {" + "".join(f"{i}," for i in ids) + "}\nreturn M"


def write_module(name, text):
    (MYSTERY / name).write_bytes(text.encode("utf-8"))
    stale = MYSTERY / f"{name}.json"
    if stale.exists():
        stale.unlink()


def main():
    rows = []
    for cid, name, order, show, pre, unlock, steps, soldier, cost_steps, condition, des in CATALOGUE:
        figure, icon, animation, music, res = PRESENTATION[cid]
        hints = HINTS[cid]
        assert len(hints) == len(condition), cid
        rows.append({"id": cid, "name": name, "order": order, "show": show, "pre_id": pre, "unlock": unlock,
                     "steps": steps, "cost_steps": cost_steps, "cost_soldier": soldier, "condition": condition,
                     "cdn_des": des, "cdn_detail": hints, "figure": figure, "icon": icon,
                     "entry_animation": animation, "bg_music": music, "pos_line_res": res})
    tables.write(SCRIPT, "MysteryConfig", rows)
    tables.write(SCRIPT, "MysteryMoonAwardConfig",
                 [{"id": i + 1, "moon": 3 * (i + 1), "award": award} for i, award in enumerate(MOON_BOXES)])
    # The rare keepsakes of the moon boxes: gift boxes of the dungeon's own, opened in the bag.
    tables.merge("ItemConfig", "tid", [
        {"tid": tid, "name": name, "desc": f"秘境月华凝成的宝匣，打开后获得{gold}元宝与{silver}银两", "type": 1,
         "color": colour, "icon": 10036, "page": 3, "sort": 170 + tid - 15000, "use_in_bag": 1, "usebatch": 2,
         "effect_param": [[1, 0, gold], [1, 1, silver]], "use_mark": 1}
        for tid, name, colour, gold, silver in MOON_KEEPSAKES])
    tables.write(SCRIPT, "MysteryItemConfig",
                 [{"id": i, "name": n, "desc": d, "icon": icon, "icon2": icon2} for i, n, icon, icon2, d in ITEMS])
    tables.write(SCRIPT, "mysterySelectQuestionConfig",
                 [{"id": i, "question": q, "answer_list": a} for i, q, a in SELECT_QUESTIONS])
    tables.write(SCRIPT, "mysteryWordTriggerConfig",
                 [{"id": i, "type": t, "ques": q, "ques_desc": d, "answer": a, "wrong_tips": w}
                  for i, t, q, d, a, w in WORD_QUESTIONS])
    tables.write(SCRIPT, "mysteryAttTriggerConfig",
                 [{"id": i, "name": n, "desc": d, "recommend": rec, "max_att_count": c,
                   **{f"result{k + 1}": r for k, r in enumerate(results)},
                   **{f"resule_name{k + 1}": rn for k, rn in enumerate(names)}}
                  for i, n, c, rec, results, names, d in TRIAL_ROWS])
    tables.write(SCRIPT, "MysteryImagePuzzleConfig",
                 [{"id": i, "answers": a, "bg": bg, "answer_pos": pos, "desc": d, "spine": sp}
                  for i, bg, a, pos, sp, d in PUZZLES])
    tables.write(SCRIPT, "mysteryConditionConfig",
                 [{"type": t, "name": n, "is_server": s, "param_type": pt, "param_des": pd}
                  for t, n, s, pt, pd in CONDITION_KINDS])
    tables.write(SCRIPT, "mysteryInstructConfig",
                 [{"type": t, "name": n, "group": g, "can_skip": c, "is_server": sv, "save_flag": f,
                   "param_type": pt, "param_des": pd} for t, n, g, c, sv, f, pt, pd in INSTRUCT_KINDS])
    tables.write(SCRIPT, "mysteryAwardConfig",
                 [{"id": i, "name": n, "desc": "", "type": t, "spine_name": sp, "born": b, "idle": idle,
                   "die": die, "idle_geted": geted, "size": [100, 100], "award": award}
                  for i, t, n, sp, b, idle, geted, die, award in AWARDS])
    tables.write(SCRIPT, "mysteryMonsterConfig",
                 [{"id": i, "name": n, "dupId": SECTION_OF.get(i, MONSTER_SECTION), "spine_name": sp, "born": "idle",
                   "idle": "idle", "run": "run", "die": "", "size": list(size)} for i, n, sp, size in MONSTERS])
    tables.write(SCRIPT, "mysteryNpcConfig",
                 [{"id": i, "name": n, "spine_name": sp, "spine_scale": sc, "born": b, "idle": idle, "run": run,
                   "die": die, "is_carry": carry, "add_shadow": shadow, "size": list(size)}
                  for i, n, sp, sc, b, idle, run, die, carry, shadow, size in NPCS])
    tables.write(SCRIPT, "mysteryComTriggerConfig",
                 [{"id": i, "name": n, "spine_name": sp, "born": b, "idle": idle, "die": die, "trigger_act": t,
                   "res_act": r, "ext_des": list(ext), "size": list(size)}
                  for i, n, sp, b, idle, die, t, r, ext, size in GEARS])
    # The sections whose enemies the dungeon monsters field: outside every chapter, so the main dungeon never lists
    # them, and of the exploration kind, whose result shows the fight's stars and no main-dungeon hint. A new role
    # meets the common one's in the opening dungeon with its first attendant alone, so they are of the first level.
    names = {i: n for i, n, *_ in MONSTERS}
    sections = [(MONSTER_SECTION, "秘境妖物", 2103, MONSTER_UNITS, MONSTER_SOLDIERS, 1, MONSTER_POWER, "女娲秘境")] + [
        (sid, names[row], *rest) for sid, row, *rest in MONSTER_SECTIONS]
    tables.merge("MonsterConfig", "id", [
        {"id": sid, "name": name, "captain_ani": figure, "icon": figure, "spine_ani": figure, "identity": 1,
         "is_boss": 0, "uphand": 10, "restrain_id": 0, "battle_unit": units, "talisman": [],
         "soldier": soldiers, "lv": level} for sid, name, figure, units, soldiers, level, _, _ in sections])
    tables.merge("DungeonConfig", "id", [
        {"id": sid, "name": name, "type": EXPLORATION_SECTION, "chapter": 0, "condition": [], "dup_limit": 0,
         "mana_cost": 0, "desc": place, "danmu": 0, "map_res": ["1014", 170, 974], "monster_id": sid, "power": power,
         "commend_power": power, "award": [], "open_func_tips": "", "auto_back": 0, "belong": 0, "mon_type": 1,
         "bat_help": [], "spec_order": 0} for sid, name, _, _, _, _, power, place in sections])
    # The skeletons of the result, the jade gain and the moon box views.
    tables.merge("EffMgrConfig", "key", [{"key": key, "file_name": f"uieffect/{key}/skeleton"}
                                         for key in ("mystery_lose", "mysteryresultcdn", "get_moon",
                                                     "moon2")])
    tables.write(SCRIPT, "mysteryMapSpiritConfig",
                 [{"id": i, "path": p, "anchor": a, "scale9rect": r} for i, p, a, r in MAP_SPIRITS])
    # The named effects of the dungeon map and its scripts.
    tables.merge("EffMgrConfig", "key", [
        {"key": key, "file_name": f"uieffect/{key}/skeleton", "anim_name": anim, **({"is_loop": 0} if once else {})}
        for key, anim, once in MAP_EFFECTS])
    # The gears that stand for the word question, the trial and the painting.
    tables.merge("EffMgrConfig", "key", [{"key": key, "file_name": f"uieffect/{key}/skeleton", "anim_name": "idle"}
                                         for key in ("mystery_stele", "mystery_gate", "mystery_picture")])
    # The glows in the image puzzles' holes.
    tables.merge("EffMgrConfig", "key", [
        {"key": key, "file_name": f"uieffect/{key}/skeleton", "anim_name": "animation"}
        for key in sorted({name for *_, spines, _ in PUZZLES for name in spines})])
    tables.merge("EffMgrConfig", "key", entity_figures())
    tables.write(SCRIPT, "mysteryStateEffectConfig",
                 [{"id": i, "spine": sp, "hp_spine": hp, "effect": e} for i, sp, hp, e in STATES])

    # The dungeon editor's catalogue of area backgrounds: each row's picture is uires/mystery/map/<mapName>.png.
    tables.write(SCRIPT, "mysteryAreaBgConfig",
                 [{"id": i, "mapName": i, "name": str(i)} for i in AREA_BACKGROUNDS])

    MYSTERY.mkdir(exist_ok=True)
    made = areas()
    for area_id, area in made.items():
        write_module(f"dupAreaConfig{area_id}", area_module(area.record()))
    for did, (name, enter, farbg, version, (wid, hei), places) in DUNGEONS.items():
        if enter is None:
            enter = min(made[places[0][0]].nodes)
        area_list = []
        for area_id, x, y in places:
            nodes = made[area_id].nodes.values()
            area_list.append({"id": area_id, "x": x, "y": y, "wid": max(n["x"] for n in nodes) + 300,
                              "hei": max(n["y"] for n in nodes) + 300})
        write_module(f"mainDupConfig{did}", dungeon_module({"id": did, "name": name, "enterNodeId": enter,
                                                            "passdes": "", "farbg": farbg, "version": version,
                                                            "wid": wid, "hei": hei, "areaList": area_list}))
    write_module("mainDupIdsConfig", id_list_module(sorted(DUNGEONS)))
    write_module("dupAreaIdsConfig", id_list_module(AREA_IDS))


if __name__ == "__main__":
    main()
