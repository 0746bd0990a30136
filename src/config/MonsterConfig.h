#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// An opponent that is no player.
struct MonsterRow {
    int id = 0;
    std::string name;
    int icon = 0;
    FIELDS(id, name, icon)

    std::string iconPath() const { return formatText("uires/icon/monster/%s.png", icon); }
};

inline const ConfigTable<MonsterRow> MonsterConfig{"MonsterConfig"};
