"""Who the attendants are. attendants.py works out their tables from this."""
from collections import namedtuple

Attendant = namedtuple("Attendant", "id name pinyin race role gradation rarity atlas skill icon hue")

HP, ATK, DEF, MDF = range(4)
RACES = {"妖": 1, "魔": 2, "鬼": 3, "怪": 4}
ROLES = {"物": 1, "法": 2, "防": 3, "辅": 4, "双": 5}
RARITIES = {"A": 1, "S": 2, "SS": 3}
ATLAS = {"HP": HP, "ATK": ATK, "DEF": DEF, "MDF": MDF}

# Id, name, pinyin, race, role, gradation, rarity, the attribute of its atlas entry; its skill's name, icon and colour.
_ROSTER = """
2101 横公鱼 heng-gong-yu 魔 防 1 S MDF 泡泡守护 pearl azure
2102 风狸 feng-li 妖 物 1 S ATK 疾风爪 fang jade
2103 傒囊 xi-nang 妖 法 1 SS HP 引魂灯 lantern amber
2104 玉面狐 yu-mian-hu 妖 防 2 SS MDF 狐火障 fox rose
2105 梦蝶仙子 meng-die-xian-zi 魔 辅 1 S HP 蝶梦回春 palm_fan jade
2106 木公 mu-gong 怪 防 2 S DEF 枯木逢春 whisk gold
2107 鬼雄 gui-xiong 鬼 物 1 S DEF 破阵戟 spear cinnabar
2108 噬魂兽 shi-hun-shou 鬼 物 1 A HP 噬魂扑 fang azure
2109 夜书生 ye-shu-sheng 鬼 防 4 S MDF 墨影屏 fan azure
2110 鸩客 zhen-ke 妖 物 1 A ATK 淬毒刀 saber leaf
2111 枫姬 feng-ji 怪 防 1 A DEF 丹枫阵 leaf cinnabar
2112 山魈 shan-xiao 怪 物 1 A ATK 碎岩锤 hammer stone
2201 汐女 xi-nü 妖 法 2 S HP 潮汐咒 drop azure
2202 阿离 a-li 妖 辅 2 S HP 灵铃祈愿 bell amber
2203 蟠桃老寿星 pan-tao-lao-shou-xing 妖 法 4 SS ATK 蟠桃天降 peach rose
2204 斩蛟客 zhan-jiao-ke 魔 防 4 SS DEF 寒江剑围 swords azure
2205 狮僧 shi-seng 魔 物 1 S ATK 金刚斧 axe gold
2206 柳叶儿 liu-ye-er 鬼 防 3 S DEF 柳笛清音 flute leaf
2207 白无常 bai-wu-chang 鬼 法 2 SS MDF 勾魂灯 lamp jade
2208 灯童 deng-tong 鬼 物 2 A ATK 禅杖击 staff gold
2209 镇墓麒麟 zhen-mu-qi-lin 鬼 双 2 S HP 麒麟踏 seal jade
2210 紫琵琶 zi-pi-pa 怪 法 1 S MDF 十面埋伏 zither violet
2211 夜行客 ye-xing-ke 怪 物 2 A HP 影袭 sword violet
2212 浴火凤凰 yu-huo-feng-huang 怪 双 4 SS HP 涅槃火 feather cinnabar
2301 九霄元君 jiu-xiao-yuan-jun 妖 法 3 SS DEF 九霄神光 crown gold
2302 人参翁 ren-shen-weng 妖 辅 3 S MDF 千年参气 ginseng leaf
2303 三眼蛟 san-yan-jiao 妖 物 3 S HP 天目破 eye azure
2304 鹃娘 juan-niang 魔 法 3 S MDF 啼血伞 umbrella cinnabar
2305 虎判 hu-pan 魔 法 2 A ATK 朱笔判 edict cinnabar
2306 食铁 shi-tie 魔 物 3 S HP 泰山压顶 mountain leaf
2307 孟婆 meng-po 鬼 法 3 S HP 忘川汤 teapot violet
2308 黑无常 hei-wu-chang 鬼 法 3 SS ATK 索命令 token violet
2309 金甲游神 jin-jia-you-shen 鬼 双 3 S HP 巡夜金戈 spear gold
2310 千钧牛 qian-jun-niu 妖 物 4 S HP 裂地冲 horn azure
2311 凝霜仙姑 ning-shuang-xian-gu 魔 法 4 S ATK 霜华漫天 crystals azure
2312 幽火灵 you-huo-ling 怪 法 3 A HP 幽冥火 flame azure
2401 青松将军 qing-song-jiang-jun 妖 物 4 SS ATK 偃月斩 saber jade
2402 桃夭夭 tao-yao-yao 妖 辅 4 SS HP 灼灼其华 lotus rose
2403 月团 yue-tuan 怪 辅 3 S HP 捣药歌 pills rose
2404 夜帝 ye-di 魔 法 2 SS ATK 永夜敕令 scroll violet
2405 雷鹏王 lei-peng-wang 魔 物 2 S DEF 奔雷锤 bolt violet
2406 翎 ling 怪 物 4 S DEF 穿云箭 bow leaf
2407 当康 dang-kang 鬼 物 4 S ATK 蛮牙突 fang amber
2408 竹隐 zhu-yin 鬼 辅 4 SS HP 空山新雨 flute jade
2409 守剑翁 shou-jian-weng 鬼 防 4 S MDF 万剑归鞘 swords gold
2410 磐灵 pan-ling 怪 防 4 S HP 不动如山 shield stone
2411 流焰姬 liu-yan-ji 怪 法 4 SS ATK 流火焚天 flame cinnabar
2412 醉翁 zui-weng 怪 辅 4 SS HP 与君同醉 gourd amber
2501 夜昙仙 ye-tan-xian 妖 法 3 SS ATK 昙花一现 lotus violet
2502 碧海君 bi-hai-jun 妖 法 4 SS ATK 碧海潮生 orb azure
2503 撼山大力王 han-shan-da-li-wang 妖 物 4 SS DEF 开山斧 axe cinnabar
2504 九龙童子 jiu-long-tong-zi 魔 物 3 SS ATK 九龙枪 spear rose
2505 八宝 ba-bao 魔 物 4 SS ATK 狮子吼 drum gold
2506 净莲 jing-lian 魔 法 4 S HP 净世莲华 vial jade
2507 魅郎 mei-lang 魔 法 4 SS ATK 摄心扇 fan violet
2508 谛听 di-ting 鬼 防 4 SS MDF 明镜止水 mirror azure
2509 七星剑姬 qi-xing-jian-ji 鬼 法 4 SS ATK 七星剑诀 star azure
2510 采药老山人 cai-yao-lao-shan-ren 怪 法 4 S DEF 百草瘴 lingzhi leaf
2511 百灵雀 bai-ling-que 魔 法 4 S MDF 百啭惊魂 feather gold
2512 书灵 shu-ling 怪 辅 4 S HP 开卷有益 book gold
2513 云将 yun-jiang 怪 物 3 SS ATK 凌云斩 sword gold
"""


def _parse(line):
    tid, name, pinyin, race, role, gradation, rarity, atlas, skill, icon, hue = line.split()
    return Attendant(int(tid), name, pinyin.replace("-", " "), RACES[race], ROLES[role], int(gradation),
                     RARITIES[rarity], ATLAS[atlas], skill, icon, hue)


ROSTER = [_parse(line) for line in _ROSTER.strip().splitlines()]

# Figures that stories and battles show: id, name, pinyin, and the skeleton where it is another's.
FIGURES = [
    (11, "云瑶", "yun yao"), (12, "云舟", "yun zhou"), (101, "墨蛟", "mo jiao"), (102, "苍狼", "cang lang"),
    (103, "山贼", "shan zei"), (104, "瘴灵", "zhang ling"), (105, "僵尸", "jiang shi"), (106, "虎精", "hu jing"),
    (107, "熔岩怪", "rong yan guai"), (108, "夜枭", "ye xiao"), (109, "蛊婆", "gu po"), (130, "炎魔", "yan mo"),
    (140, "幽冥王", "you ming wang"), (4001, "村长", "cun zhang"), (4004, "货郎", "huo lang"),
    (4009, "道童", "dao tong"), (4013, "天兵", "tian bing"), (6001, "神鸟", "shen niao", 2212),
    (220301, "桃童", "tao tong"), (220302, "鹤童", "he tong"),
]

# The monsters that the exploration dungeons place, each a figure of its own (res/art/mystery.art) that the map shows,
# that leads its fight and that is the card of its line-up (tools/content/mystery.py), named as the map names it. No
# player recruits them.
# id, name, pinyin
MONSTER_CARDS = [
    (151, "傲因", "ao yin"), (152, "恶灵", "e ling"), (153, "骷髅将", "ku lou jiang"), (154, "黄风怪", "huang feng guai"),
    (155, "虎先锋", "hu xian feng"), (156, "山魈", "shan xiao"), (157, "画卷之主", "hua juan zhi zhu"),
    (159, "熔岩怪", "rong yan guai"),
]

# The newcomers that a scripted fight brings in for a card (BatAttExConfig): each is the roster's attendant 3000 ids
# lower, come at that breakthrough with a single skill of its own.
NEWCOMERS = [(5305, 8), (5513, 8), (5504, 13), (5302, 8), (5201, 8), (5202, 8), (5107, 8), (5111, 8), (5301, 13),
             (5406, 13), (5512, 13), (5103, 8), (5108, 8)]
NEWCOMER_OFFSET = 3000

GROUPS = [
    ("物攻型侍从", "2102 2107 2108 2110 2111 2112 2209 2205 2208 2211 2212 2303 2306 2309 2310 2401 2405 2406 2407 2503 "
     "2504 2513"),
    ("法攻型侍从", "2207 2103 2201 2209 2210 2212 2301 2304 2305 2307 2308 2309 2311 2404 2408 2501 2203 2312 2411 2502 "
     "2506 2507 2509 2510 2511"),
    ("防御型侍从", "2101 2104 2106 2109 2111 2204 2206 2409 2508"),
    ("辅助型侍从", "2105 2112 2202 2212 2302 2304 2306 2402 2403 2408 2412"),
    ("名字为1个字或5个字的侍从", lambda a: len(a.name) in (1, 5)),
    ("名字为2个字的侍从", lambda a: len(a.name) == 2),
    ("名字为3个字的侍从", lambda a: len(a.name) == 3),
    ("名字为4个字的侍从", lambda a: len(a.name) == 4),
    ("名字中有数字的侍从", "2301 2303 2504 2505 2509 2511 2310"),
    ("名字中有颜色的侍从", "2308 2309 2210 2207 2401 2502"),
    ("名字中有动物的侍从", "2102 2102 2104 2105 2110 2204 2205 2209 2212 2303 2304 2305 2310 2405 2504 2511"),
]
