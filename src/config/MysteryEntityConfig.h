#pragma once

#include <string>
#include <vector>

#include "config/ConfigTable.h"

/// A monster of the dungeon maps; its fight is against the enemies of a main-dungeon section.
struct MysteryMonsterRow {
    int id = 0;
    std::string name;
    int dupId = 0;
    std::string spine_name;
    std::string born;
    std::string idle;
    std::string run;
    std::string die;
    std::vector<int> size;
    FIELDS(id, name, dupId, spine_name, born, idle, run, die, size)
};

inline const ConfigTable<MysteryMonsterRow> mysteryMonsterConfig{"mysteryMonsterConfig"};

/// A scripted figure of the dungeon maps; a carrier takes other figures across the map.
struct MysteryNpcRow {
    int id = 0;
    std::string name;
    std::string spine_name;
    double spine_scale = 1;
    std::string born;
    std::string idle;
    std::string run;
    std::string die;
    int is_carry = 0;
    int add_shadow = 0;
    std::vector<int> size;
    FIELDS(id, name, spine_name, spine_scale, born, idle, run, die, is_carry, add_shadow, size)
};

inline const ConfigTable<MysteryNpcRow> mysteryNpcConfig{"mysteryNpcConfig"};

/// A gear of the dungeon maps, operated by a tap.
struct MysteryComTriggerRow {
    int id = 0;
    std::string name;
    std::string spine_name;
    std::string born;
    std::string idle;
    std::string die;
    /// Played once when a result arrives, then `res_act` loops.
    std::string trigger_act;
    std::string res_act;
    /// The loading bar's text, and the toast when the needed item is missing.
    std::vector<std::string> ext_des;
    std::vector<int> size;
    FIELDS(id, name, spine_name, born, idle, die, trigger_act, res_act, ext_des, size)
};

inline const ConfigTable<MysteryComTriggerRow> mysteryComTriggerConfig{"mysteryComTriggerConfig"};

/// A state that the server puts on a player's figure.
struct MysteryStateEffectRow {
    int id = 0;
    /// Shown on the figure.
    std::string spine;
    /// Shown by the dungeon HUD for the own figure.
    std::string hp_spine;
    std::vector<int> effect;
    FIELDS(id, spine, hp_spine, effect)
};

inline const ConfigTable<MysteryStateEffectRow> mysteryStateEffectConfig{"mysteryStateEffectConfig"};
