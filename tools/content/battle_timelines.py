#!/usr/bin/env python3
"""Writes the skills' presentation timelines under res/battle/skillCfg/ and their effects in
res/art/battle_skills.art.

Each skill of SkillConfig gets a timeline of one of the styles below, chosen by its name and kind, with a colour
and a number of hits of its own. The number of "hurt" actions is the number of hits that the skill deals; the
local server reads it from the same files, so a fight's record and its playback always agree.

A timeline is written from the attacker's view: in `self_timelines` the attacker stands at the bottom and its
target at the top, in `enemy_timelines` the other way round. A skill that works on its own side (a heal, a ward)
plays the list whose target side is the attacker's, so its caster and target stand on the same side."""
import json

from tables import RES
FOLDER = RES / "battle" / "skillCfg"
ART = RES / "art" / "battle_skills.art"

# Design points of the 640 x 1136 screen: the middle of each side's lead figure and of its stage.
BOTTOM, TOP = 480, 800
GROUND_BOTTOM, GROUND_TOP = 340, 720
CENTRE_X = 320
NUMBER_RISE = 46

# Style: the rig of the blow, the rig at the caster, the sound, hits, frames between hits, shakes, a particle
# system, and whether it works on its own side.
STYLES = {
    "claw": dict(blow="claw", cast="glow", sound="bat_claw", hits=3, gap=5, shake=False, particle=None),
    "slash": dict(blow="slash", cast="glow", sound="bat_slash", hits=2, gap=7, shake=False, particle=None),
    "thrust": dict(blow="slash", cast="rays", sound="bat_thrust", hits=1, gap=0, shake=True, particle="sparks"),
    "smash": dict(blow="quake", cast="glow", sound="bat_smash", hits=1, gap=0, shake=True, particle="dust"),
    "bolt": dict(blow="bolt", cast="swirl", sound="bat_bolt", hits=2, gap=8, shake=True, particle=None),
    "ice": dict(blow="ice", cast="swirl", sound="bat_ice", hits=2, gap=9, shake=False, particle="snow"),
    "fire": dict(blow="comet", cast="flame", sound="bat_fire", hits=1, gap=0, shake=True, particle="embers"),
    "beam": dict(blow="beam", cast="rays", sound="bat_beam", hits=2, gap=10, shake=False, particle=None),
    "waves": dict(blow="waves", cast="ring", sound="bat_wave", hits=2, gap=8, shake=False, particle="bubbles"),
    "blades": dict(blow="blades", cast="rays", sound="bat_blades", hits=3, gap=6, shake=True, particle=None),
    "curse": dict(blow="swirl", cast="seal", sound="bat_curse", hits=2, gap=9, shake=False, particle="wisps"),
    "petals": dict(blow="burst", cast="sparkle", sound="bat_petals", hits=3, gap=6, shake=False, particle="petals"),
    "heal": dict(blow="bloom", cast="rise", sound="bat_heal", hits=1, gap=0, shake=False, particle="motes",
                 own=True),
    "ward": dict(blow="ward", cast="seal", sound="bat_ward", hits=0, gap=0, shake=False, particle=None, own=True),
}

# The first word that a skill's name holds decides its style.
KEYWORDS = [
    ("爪", "claw"), ("扑", "claw"), ("牙", "claw"), ("袭", "claw"),
    ("雷", "bolt"), ("霜", "ice"), ("寒", "ice"),
    ("火", "fire"), ("焚", "fire"), ("灯", "fire"), ("涅槃", "fire"),
    ("神光", "beam"), ("天目", "beam"), ("敕令", "beam"), ("判", "beam"), ("索命", "beam"),
    ("潮", "waves"), ("海", "waves"), ("汤", "waves"), ("川", "waves"),
    ("埋伏", "blades"), ("七星", "blades"), ("万剑", "blades"),
    ("锤", "smash"), ("斧", "smash"), ("压顶", "smash"), ("裂地", "smash"), ("踏", "smash"), ("杖", "smash"),
    ("吼", "smash"),
    ("枪", "thrust"), ("箭", "thrust"), ("突", "thrust"), ("破", "thrust"),
    ("刀", "slash"), ("剑", "slash"), ("斩", "slash"), ("戟", "slash"), ("戈", "slash"), ("冲", "slash"),
    ("咒", "curse"), ("魂", "curse"), ("扇", "curse"), ("瘴", "curse"), ("伞", "curse"), ("夜", "curse"),
    ("桃", "petals"), ("花", "petals"), ("莲", "petals"),
    ("镜", "beam"), ("钟", "waves"), ("印", "smash"), ("塔", "smash"), ("仪", "bolt"),
]

HUES = ["cinnabar", "azure", "violet", "amber", "jade", "gold", "rose", "leaf"]
# The colour that suits a style, when the skill's number does not pick another.
STYLE_HUES = {"fire": "amber", "ice": "azure", "bolt": "violet", "heal": "leaf", "ward": "azure", "waves": "azure",
              "curse": "violet", "petals": "rose", "beam": "gold"}


def style_of(skill):
    if skill["show_type"] == 3:
        return "heal" if "恢复" in skill["desc"] else "ward"
    for word, style in KEYWORDS:
        if word in skill["name"]:
            return style
    return "curse" if skill.get("damage_type") == 2 else "slash"


def hue_of(style, show):
    hue = STYLE_HUES.get(style)
    if hue and show % 3:
        return hue
    return HUES[show // 100 % len(HUES)]


def lua(value, indent=0):
    """The record as table-literal text."""
    pad = "  " * indent
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return repr(round(value, 3)) if isinstance(value, float) else str(value)
    if isinstance(value, str):
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, list):
        if all(not isinstance(item, (dict, list)) for item in value):
            return "{" + ", ".join(lua(item) for item in value) + "}"
        inner = ",\n".join(pad + "  " + lua(item, indent + 1) for item in value)
        return "{\n" + inner + "\n" + pad + "}"
    fields = [f"{key}={lua(item, indent + 1)}" for key, item in value.items()]
    if sum(len(field) for field in fields) < 100 and not any("\n" in field for field in fields):
        return "{" + ", ".join(fields) + "}"
    return "{\n" + ",\n".join(pad + "  " + field for field in fields) + "\n" + pad + "}"


def effect(name, x, y, **extra):
    record = {"ED_effname": [name], "ED_pos": [x, y]}
    record.update(extra)
    return record


def timeline(show, style, hue, caster_y, target_y, ground_y, for_enemy):
    """One list of actions. `caster_y` and `target_y` are the heights of the two lead figures."""
    s = STYLES[style]
    flip = 1 if target_y < caster_y else 0
    variant = show // 100 % 4
    hits = s["hits"] + (1 if style in ("slash", "curse") and variant == 3 else 0)
    start = 24 + variant * 2
    acts = [
        {"ED_tl_idx": 0, "ED_tl_act": "showBegin", "ED_phase_time": 8 + variant * 2, "ED_phase_pos": [0, 0]},
        {"ED_tl_idx": 1, "ED_tl_act": "sound_show", "ED_sound": 0},
        {"ED_tl_idx": start - 10, "ED_tl_act": "pre_atk",
         "ED_role_effct": {"skill1": effect(f"sk_{s['cast']}_{hue}", CENTRE_X, caster_y,
                                            ED_ani=["animation1"], ED_size=[1.2, 10], ED_transp=[230, 6],
                                            ED_bright=[0.3, 4], ED_screen=[1])},
         "ED_role_effct_back": {"skill1": effect(f"sk_ring_{hue}", CENTRE_X, ground_y, ED_size=[1.5, 14],
                                                 ED_speed=[1.2])}},
        {"ED_tl_idx": start, "ED_tl_act": "atk", "ED_sound": s["sound"] + "_cast"},
    ]
    if s["particle"]:
        acts[-1]["ED_scene_effect"] = {"skill2": {"ED_effname": [f"Particles_{s['particle']}.plist"],
                                                  "ED_pos": [CENTRE_X, target_y]}}
    if style == "fire":
        # The fireball flies from the caster; mirrored, it flies down.
        acts[-1]["ED_role_effct"] = {"skill1": effect(f"sk_comet_{hue}", CENTRE_X, caster_y, ED_flip=[flip],
                                                      ED_speed=[1.1])}
    first_hit = start + (14 if style == "fire" else 6)
    offsets = [-80, 70, -20, 100]
    for i in range(hits):
        x = CENTRE_X + offsets[(i + variant) % len(offsets)]
        blow = {"ED_effname": [f"sk_{s['blow']}_{hue}"], "ED_pos": [x, target_y],
                "ED_rotat": [(-1) ** i * (10 + 8 * variant), 6], "ED_flip": [i % 2 if s["blow"] in ("slash", "claw")
                                                                            else flip]}
        if for_enemy and not s.get("own"):
            blow["ED_boss_pos"] = [x, target_y + 20]
        if i == hits - 1 and variant % 2:
            blow["ED_color"] = [30 * variant]
        act = {"ED_tl_idx": first_hit + i * s["gap"], "ED_tl_act": "hurt",
               "ED_enemy_effct": {"skill1": blow},
               "ED_enemy_effct_back": {"skill1": effect(f"sk_glow_{hue}", x, target_y, ED_transp=[0, 10],
                                                        ED_size=[1.6, 10])},
               # Each hit's number floats a row above the last, so that the numbers of one skill stand apart.
               "ED_scene_effect": {"skill1": {"ED_pos": [x, target_y + NUMBER_RISE * (i + 1)]}},
               "ED_sound": s["sound"]}
        if s["shake"] and i == hits - 1:
            act["ED_shake_screen"] = "1;1"
        acts.append(act)
    if hits == 0:
        # A ward lands on its side without a hit.
        acts.append({"ED_tl_idx": first_hit, "ED_tl_act": "suf_atk", "ED_sound": s["sound"],
                     "ED_enemy_effct": {"skill1": effect(f"sk_{s['blow']}_{hue}", CENTRE_X, target_y)}})
    last = acts[-1]["ED_tl_idx"]
    end = {"ED_tl_idx": last + 16, "ED_tl_act": "suf_atk"}
    if variant == 2 and not s.get("own"):
        # A strong finish speeds a slow fight up to the usual speed.
        end = {"ED_tl_idx": last + 16, "ED_tl_act": "controller", "ED_controller": 12}
    acts += [end, {"ED_tl_idx": last + 22, "ED_tl_act": "showEnd"},
             {"ED_tl_idx": last + 30, "ED_tl_act": "next_skill"}]
    return acts, hits


def write_timeline(show, skill):
    style = style_of(skill)
    hue = hue_of(style, show)
    own = STYLES[style].get("own", False)
    # For a skill on its own side both figures stand together: at the top in `self_timelines`, which the enemy
    # plays for itself, and at the bottom in `enemy_timelines`.
    if own:
        self_list, hits = timeline(show, style, hue, TOP, TOP, GROUND_TOP, False)
        enemy_list, _ = timeline(show, style, hue, BOTTOM, BOTTOM, GROUND_BOTTOM, True)
    else:
        self_list, hits = timeline(show, style, hue, BOTTOM, TOP, GROUND_BOTTOM, False)
        enemy_list, _ = timeline(show, style, hue, TOP, BOTTOM, GROUND_TOP, True)
    text = (f"-- {skill['name']}: {style}, {hits} hits\n"
            + lua({"self_timelines": self_list, "enemy_timelines": enemy_list}) + "\n")
    (FOLDER / str(show)).write_text(text, encoding="utf-8")
    return style, hue


def main():
    FOLDER.mkdir(parents=True, exist_ok=True)
    skills = {}
    for line in (RES / "config" / "SkillConfig.jsonl").read_text(encoding="utf-8").splitlines():
        if line.strip():
            row = json.loads(line)
            if row.get("skill_show"):
                skills.setdefault(row["skill_show"], row)
    used = set()
    for show, skill in sorted(skills.items()):
        style, hue = write_timeline(show, skill)
        s = STYLES[style]
        used.update({(s["blow"], hue), (s["cast"], hue), ("ring", hue), ("glow", hue)})
        if style == "fire":
            used.add(("comet", hue))
    lines = ["# Written by tools/content/battle_timelines.py: the effects that the skills' timelines name.",
             "# A blow plays `animation1` once and removes itself; its event `hit` is when it lands."]
    for rig, hue in sorted(used):
        tilt = " tilt=0.4" if rig in ("ring", "seal") else ""
        lines.append(f"@skeleton battle/skill/sk_{rig}_{hue}/skeleton clips=\"animation1=once animation=once\" : "
                     f"{rig} c={hue}{tilt}")
    ART.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
