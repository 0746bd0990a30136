#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// An opponent that is no player.
struct MonsterRow {
    int id = 0;
    std::string name;
    int icon = 0;
    /// 1 to 5: which frame its head has.
    int identity = 1;
    FIELDS(id, name, icon, identity)

    std::string iconPath() const { return formatText("uires/icon/monster/%s.png", icon); }
};

inline const ConfigTable<MonsterRow> MonsterConfig{"MonsterConfig"};
