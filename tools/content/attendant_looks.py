#!/usr/bin/env python3
"""Writes the appearances that attendants unlock: an avatar for each, and a figure for the rarest."""
from attendant_roster import ROSTER
from attendants import merge

AVATAR_IDS = 10000
FIGURE_EFFECT_KEYS = 600000
FIGURE_RARITY = 3


def look(attendant, appearance, category, kind, **more):
    return {"id": appearance, "name": attendant.name, "desc": f"获得侍从{attendant.name}后可激活", "type": category,
            "sub_type": kind, "icon": attendant.id, "sort": attendant.id, "is_need_activate": 1,
            "attendant_tid": attendant.id, "is_free": 0, **more}


if __name__ == "__main__":
    rarest = [a for a in ROSTER if a.rarity >= FIGURE_RARITY]
    merge("RoleResConfig", "id", [look(a, AVATAR_IDS + a.id, 3, 1) for a in ROSTER] +
          [look(a, a.id, 8, 4, spine_path=FIGURE_EFFECT_KEYS + a.id) for a in rarest])
    merge("EffMgrConfig", "key", [{"key": str(FIGURE_EFFECT_KEYS + a.id), "anim_name": "idle",
                                   "file_name": f"battle/model/{a.id}/skeleton"} for a in rarest])
