#!/usr/bin/env python3
"""Writes res/config/StoryConfig.jsonl, the game's story script a step a row, and MovieConfig.jsonl, its movies a row
each, with the figure that plays in them."""
import json

from tables import CONFIG, merge, write

BASE = dict(bg=0, bgm="", sound=0, sound2=0, time=0, auto_next=0, role_1_res=0, role_2_res=0, role_1_name="",
            role_2_name="", action1=[], action2=[], effect="", effect_loop=0, eff_adapt=0, server_record=0, skip=0,
            trigger_id=0)

STORIES = {
    # The opening: a narration and the first chapter, over the exploration dungeon's HUD.
    1000: [
        dict(type=1, scene_id=34, content="天地初开，灵气散入九州。\n百年之后，灵脉枯竭，妖邪四起。\n\n有一少年，自云中醒来……",
             bgm="main_city", server_record=1),
        dict(type=3, scene_id=34, content="chapter1##第一章 云中初醒", bg=1, server_record=1),
    ],
    # The role is made: a dialogue and the first companion's card.
    1001: [
        dict(type=1, scene_id=30, content="这里是……云路？我怎么会在这里？", bg=2, sound=101, role_1_res=-1,
             role_1_name="self", role_2_res=11, role_2_name="", action1=["ShuiJiao", 0], server_record=1),
        dict(type=1, scene_id=30, content="你终于醒了，role_name。灵脉正在枯竭，我们需要你。", bg=2, sound=103,
             sound2=203, role_1_res=-1, role_1_name="", role_2_res=11, role_2_name="云瑶", server_record=1),
        dict(type=2, scene_id=30, content="云瑶，灵山弟子，擅长以灵符护佑同伴。", role_1_res=11, server_record=1),
    ],
    # The first trial: narration, a dialogue, a card, a chapter, a fight, and a second fight after the talk.
    1002: [
        dict(type=1, scene_id=30, content="山门之外，妖气渐浓。\n一群山贼趁乱劫掠村庄。\n云瑶决定出手。",
             bgm="main_city", server_record=1),
        dict(type=1, scene_id=30, content="前面就是林间山贼的营地，role_name，随我来！", bg=3, role_1_res=11,
             role_1_name="云瑶", role_2_res=103, role_2_name="delete", action1=["run", 0], server_record=1),
        dict(type=2, scene_id=30, content="墨蛟，深潭中修炼千年的灵兽，愿随你同行。", role_1_res=101,
             server_record=1),
        dict(type=3, scene_id=30, content="chapter2##第二章 林间山贼", bg=2, bgm=0, sound=301, server_record=1),
        dict(type=5, scene_id=30, content=10002, server_record=1),
        dict(type=1, scene_id=30, content="山贼虽退，他们的寨主还在山上。", bg=3, role_1_res=11, role_1_name="云瑶",
             role_2_res=-1, role_2_name="self", server_record=1),
        dict(type=1, scene_id=30, content="那就一鼓作气，打上黑风寨！", bg=3, sound=101, role_1_res=11,
             role_1_name="", role_2_res=-1, role_2_name="self", action2=["yihuo", 1], server_record=1),
        dict(type=5, scene_id=30, content=10003, server_record=1),
        dict(type=1, scene_id=30, content="黑风寨已破，村民们终于可以安心了。", bg=3, time=3, auto_next=1,
             role_1_res=11, role_1_name="云瑶", role_2_name="delete", server_record=1),
    ],
    # The other kinds: a movie, a view, a call, a fight's pause, the tours and an effect. Not recorded.
    1003: [
        dict(type=1, scene_id=30, content="灵脉异动，去看看究竟。", bg=2, role_1_res=12, role_1_name="云舟",
             action1=["saodi", 0]),
        dict(type=4, scene_id=30, content=100101),
        dict(type=6, scene_id=30, content="CCDupView"),
        dict(type=7, scene_id=30, content=""),
        dict(type=8, scene_id=30, content="HudView,showHud"),
        dict(type=11, scene_id=31, content="这里是你的洞府##修缮之后可以种植灵树"),
        dict(type=10, scene_id=32, content="##".join([
            "九州广袤，灵脉纵横", "第一环：荒野，妖兽出没", "第二环：山林，灵草丛生", "第三环：丘陵，矿脉初现",
            "第四环：河谷，仙泉汇聚", "第五环：古原，遗迹散落", "第六环：灵峰，强者云集", "第七环：天都，九州之心",
            "群雄由四方向中心进发", "这里是你的城池\n从这里出发\n一路向着天都前进"])),
        dict(type=12, scene_id=30, content="animation,animation1,animation2", effect="guide4", sound=102, skip=1),
    ],
    # A fight's pause and resumption, inside the battle scene.
    1004: [
        dict(type=9, scene_id=40, content=""),
        dict(type=1, scene_id=40, content="小心，它要放大招了！", bg=-1, role_1_res=11, role_1_name="云瑶", time=2,
             auto_next=1, effect="burst", effect_loop=1),
        dict(type=9, scene_id=40, content=""),
    ],
    # The first fight goes on: the guide paused it to show its rules, and once they are shown the server starts this.
    1005: [
        dict(type=1, scene_id=40, content="斗法的规矩都记住了？那就放手一战吧！", bg=-1, role_1_res=11,
             role_1_name="云瑶", time=2, auto_next=1, server_record=1),
        dict(type=9, scene_id=40, content="", server_record=1),
    ],
    # In the upper Fuxi dungeon, where the guide waits standing beside the way past its boss: the vein lights up
    # before the road on, which its marker and its running arrow show.
    2001: [
        dict(type=1, scene_id=34, content="引路人立在路旁等候，前方的灵脉忽然亮了起来，顺着它便能走到尽头。", bg=2,
             role_1_res=12, role_1_name="云舟"),
        dict(type=12, scene_id=34, content="animation", effect="mystery_light", sound=102, skip=1),
    ],
    # The home city is given to the player.
    10072: [
        dict(type=1, scene_id=31, content="这片荒废的洞府，从今天起就是你的了。", bg=4, role_1_res=12,
             role_1_name="云舟", server_record=1),
        dict(type=11, scene_id=31, content="洞府中央是灵树##四周的建筑需要修缮", server_record=1),
        dict(type=1, scene_id=31, content="灵树下埋着一块旧石碑，上面刻着“洞府”二字。", bg=4, role_1_res=11,
             role_1_name="云瑶", server_record=1),
        dict(type=1, scene_id=31, content="那就先把这里收拾干净吧。", bg=4, sound=101, role_2_res=-1,
             role_2_name="self", action2=["saodi", 0], server_record=1),
        dict(type=1, scene_id=31, content="洞府的大门重新立了起来。", bg=4, role_1_res=12, role_1_name="云舟",
             server_record=1),
    ],
    # The home city's buildings open.
    10073: [
        dict(type=1, scene_id=31, content="洞府的灵气恢复了一些。", bg=4, role_1_res=12, role_1_name="云舟",
             server_record=1),
        dict(type=1, scene_id=31, content="修缮洞府需要灵石，去四处看看吧。", bg=4, role_1_res=11,
             role_1_name="云瑶", server_record=1),
        dict(type=4, scene_id=31, content=100221, server_record=1),
        dict(type=1, scene_id=31, content="灵树抽出了新芽！", bg=4, role_2_res=11, role_2_name="云瑶",
             server_record=1),
        dict(type=1, scene_id=31, content="洞府已经可以使用了，去导航看看吧。", bg=4, role_1_res=12,
             role_1_name="云舟", server_record=1),
    ],
}


MOVIE_BASE = dict(type=0, role_id=0, role_scale=1, action="", pos=[], time=-1, bg=["1", 0, 0], bgm="", sound=0,
                  speak="", word_btm="", chapter_title="", effect=[], call_back="")

# The movie figure: the young man's rig.
MOVIE_FIGURE = 7002

# Rows by id; a movie is the rows of one step_id, played by ascending id. A pair in pos is a design point on a plain
# stage, a tile offset from the castle over the world map, and the cave's spot in the home city.
MOVIES = {
    # Story 1003: the figure wakes, walks to the vein and is startled by its light.
    100101: {
        1001: dict(type=1, role_id=MOVIE_FIGURE, action="ShuiJiao", pos=[200, 420], bgm="main_city", sound=101,
                   chapter_title="序章 灵脉异动", word_btm="灵脉深处，传来一阵异响……"),
        1002: dict(type=3, role_id=MOVIE_FIGURE, action="run", pos=[420, 420], speak="那是什么声音？"),
        1003: dict(type=0, role_id=MOVIE_FIGURE, action="yihuo", time=3000, sound=102, speak="灵脉在发光！",
                   word_btm="少年决定前往灵脉深处。", effect=["guide4", "animation", 240, 155]),
    },
    # Story 10073: the figure sweeps the cave and the vein's light gathers over it.
    100221: {
        3001: dict(type=1, role_id=MOVIE_FIGURE, action="saodi", pos=[320, 400], bgm="main_city",
                   chapter_title="第三章 洞府新生", word_btm="洞府里积满了落叶。"),
        3002: dict(type=0, role_id=MOVIE_FIGURE, action="saodi", time=3000, speak="先把这里打扫干净。"),
        3003: dict(sound=102, word_btm="灵气重新汇聚于洞府。", effect=["guide4", "animation1", 240, 155]),
        3004: dict(type=2, role_id=MOVIE_FIGURE, effect=["guide4", "animation2", 240, 155]),
    },
    # The debug panel's movie: a figure walks across a plain stage and says goodbye. Its walk is timed, so that on the
    # world map, where the stage's points are tiles from the castle far apart, the movie still ends in seconds.
    4001: {
        4001: dict(type=1, role_id=MOVIE_FIGURE, action="idle", pos=[120, 400], chapter_title="调试",
                   word_btm="电影调试：一个人物走过舞台。"),
        4002: dict(type=3, role_id=MOVIE_FIGURE, action="run", pos=[520, 400], time=9000, speak="我走到这里了。"),
        4003: dict(type=2, role_id=MOVIE_FIGURE, speak="再见！"),
    },
}


def movies():
    rows = []
    for movie, steps in MOVIES.items():
        for row, fields in steps.items():
            rows.append(dict(id=row, step_id=movie, **{**MOVIE_BASE, **fields}))
    write("stories.py", "MovieConfig", rows)
    merge("RoleResConfig", "id", [dict(id=MOVIE_FIGURE, name="云中少年", desc="电影中的少年", type=9, sub_type=4,
                                       icon=1003, sort=0, spine_path=12)])


def main():
    movies()
    rows = []
    for story, steps in STORIES.items():
        for number, step in enumerate(steps, 1):
            rows.append(dict(id=story * 100 + number, story_id=story, **{**BASE, **step}))
    out = CONFIG / "StoryConfig.jsonl"
    lines = ["// Written by tools/content/stories.py."] + [json.dumps(r, ensure_ascii=False) for r in rows]
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")
    # The flourish of a chapter card, played once.
    merge("EffMgrConfig", "key", [{"key": "stroy_chapter", "file_name": "uieffect/stroy_chapter/skeleton",
                                   "anim_name": "animation", "is_loop": 0}])


if __name__ == "__main__":
    main()
