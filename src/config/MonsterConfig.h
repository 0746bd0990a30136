#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// One of a monster's cards: an attendant figure and the skill that it strikes with.
struct MonsterUnit {
    int tid = 0;
    int skill = 0;
    FIELDS(tid, skill)
};

/// One of a monster's talismans.
struct MonsterTalisman {
    int tid = 0;
    int skill = 0;
    FIELDS(tid, skill)
};

/// An opponent that is no player.
struct MonsterRow {
    int id = 0;
    std::string name;
    /// Its leader figure's model; a boss's one card shows it too.
    int captain_ani = 0;
    /// Its model on maps, in dungeon lists and in the opponent view.
    int spine_ani = 0;
    int icon = 0;
    /// 1 when it fights as one card that carries all its skills.
    int is_boss = 0;
    /// 1 to 5: which frame its head has.
    int identity = 1;
    int uphand = 0;
    std::vector<MonsterUnit> battle_unit;
    std::vector<MonsterTalisman> talisman;
    /// Its halo: race * 10 + count; 0 for none.
    int restrain_id = 0;
    /// Its strength in the server's fight: soldiers (its HP), the level of its units, and its damage and resistance
    /// levels; the buffs that it starts with.
    int64_t soldier = 0;
    int lv = 1;
    int dam_level = 0;
    int resist_level = 0;
    std::vector<int> add_buff;
    FIELDS(id, name, captain_ani, spine_ani, icon, is_boss, identity, uphand, battle_unit, talisman, restrain_id,
           soldier, lv, dam_level, resist_level, add_buff)

    std::string iconPath() const { return formatText("uires/icon/monster/%s.png", icon); }
    std::string spinePath() const { return formatText("battle/model/%s/skeleton", spine_ani); }
};

inline const ConfigTable<MonsterRow> MonsterConfig{"MonsterConfig"};
