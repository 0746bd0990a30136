#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// A kind of attendant; `ex_name` is the epithet that follows its name.
struct BaseAttendantRow {
    int id = 0;
    std::string name;
    std::string ex_name;
    int rarity = 0;
    int race = 1;
    int icon = 0;
    int gradation = 0;
    /// Syllables, separated by blanks.
    std::string pinyin;
    int spine_ani = 0;
    /// The item of its chips.
    int chip_id = 0;
    FIELDS(id, name, ex_name, rarity, race, icon, gradation, pinyin, spine_ani, chip_id)

    std::string iconPath() const { return formatText("uires/icon/monster/%s.png", icon); }
    std::string skeletonPath() const { return formatText("battle/model/%s/skeleton", spine_ani); }
};

inline const ConfigTable<BaseAttendantRow> BaseAttendantConfig{"BaseAttendantConfig"};
