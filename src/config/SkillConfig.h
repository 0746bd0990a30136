#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// A skill of an attendant, a talisman or a monster.
struct SkillRow {
    int id = 0;
    int lv = 0;
    std::string name;
    std::string desc;
    int icon = 0;
    int icon2 = 0;
    /// 1 physical, 2 magic, 3 support.
    int show_type = 1;
    /// 1 physical, 2 magic.
    int damage_type = 1;
    /// Names the presentation that plays it.
    int skill_show = 0;
    int skill_id = 0;
    int quality = 1;
    FIELDS(id, lv, name, desc, icon, icon2, show_type, damage_type, skill_show, skill_id, quality)

    std::string iconPath() const { return formatText("uires/icon/skill/%s.png", icon); }
    std::string showTypePath() const { return formatText("gameres/attendant/type_%d.png", show_type); }
};

inline const ConfigTable<SkillRow> SkillConfig{"SkillConfig"};
