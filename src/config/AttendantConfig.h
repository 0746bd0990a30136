#pragma once

// How attendants grow, what they wear and how they are grouped. `tools/content/attendants.py` writes the rows.

#include "config/BaseAttendantConfig.h"

/// An attendant at one breakthrough step, and the way out of it. Its id is attendant * 100 + step.
struct BreachRow {
    int id = 0;
    std::string name;
    int quality = 1;
    /// The level at which the next breakthrough falls due.
    int att_lv = 0;
    int soldier_param = 0;
    /// The rise in soldiers that this step is announced with.
    int soldier_add = 0;
    /// The attribute factor, in ten-thousandths.
    int value = 0;
    int notice = 0;
    /// The cultivation rank and the price of the next breakthrough.
    int dh_limit = 0;
    AttrList consume;
    /// The talents held from this step on.
    AttrList ex_value;
    int att_id = 0;
    int breach_lv = 0;
    int reborn_cost = 0;
    FIELDS(id, name, quality, att_lv, soldier_param, soldier_add, value, notice, dh_limit, consume, ex_value, att_id,
           breach_lv, reborn_cost)
};
inline const ConfigTable<BreachRow> BreachConfig{"BreachConfig"};

/// The experience, counted from level 1, that completes a level.
struct ExpAttendantRow {
    int lv = 0;
    int64_t exp = 0;
    FIELDS(lv, exp)
};
inline const ConfigTable<ExpAttendantRow> ExpAttendantConfig{"ExpAttendantConfig"};

/// A star; `value` is its attribute factor in ten-thousandths.
struct AttendantStarRow {
    int lv = 0;
    int value = 0;
    int chips_cost = 0;
    int chips_turn = 0;
    int up_hand = 0;
    AttrList money_cost;
    std::string desc;
    std::string star_desc;
    FIELDS(lv, value, chips_cost, chips_turn, up_hand, money_cost, desc, star_desc)
};
inline const ConfigTable<AttendantStarRow> AttendantStarConfig{"AttendantStarConfig"};

/// What a sub-star step adds, and the totals up to it. Its id is star * 100 + sub-star.
struct AttendantSubStarRow {
    int id = 0;
    AttrList add_attr;
    int ack_accu = 0;
    int hp_accu = 0;
    int p_def_accu = 0;
    int m_def_accu = 0;
    FIELDS(id, add_attr, ack_accu, hp_accu, p_def_accu, m_def_accu)
};
inline const ConfigTable<AttendantSubStarRow> AttendantSubStarConfig{"AttendantSubStarConfig"};

/// A named group of attendants.
struct AttendantTypeRow {
    int id = 0;
    int type = 0;
    std::string type_name;
    std::vector<int> att_list;
    FIELDS(id, type, type_name, att_list)
};
inline const ConfigTable<AttendantTypeRow> AttendantTypeConfig{"AttendantTypeConfig"};

/// The groups that each attendant belongs to.
struct AttendantGroups {
    std::map<int, std::set<int>> byAttendant;

    bool checkAttType(int tid, int group) const;
};
extern const Derived<AttendantGroups> AttendantTypeMap;

/// The collectible attendants by gradation, ascending.
extern const Derived<std::map<int, std::vector<int>>> AttendantsByGradation;

/// A skin; `tool_tid` is the item that unlocks it, 0 for a default skin.
struct AttendantSkinRow {
    int id = 0;
    int tool_tid = 0;
    int spine_path = 0;
    int att_id = 0;
    FIELDS(id, tool_tid, spine_path, att_id)

    std::string spinePath() const { return formatText("battle/model/%s/skeleton", spine_path); }
};
inline const ConfigTable<AttendantSkinRow> AttendantSkinConfig{"AttendantSkinConfig"};

/// What an attendant's atlas entry grants.
struct AttAtlasRow {
    int id = 0;
    AttrList attrs;
    FIELDS(id, attrs)
};
inline const ConfigTable<AttAtlasRow> AttAtlasConfig{"AttAtlasConfig"};

/// What a complete group of attendants grants; `attrs_per` is in ten-thousandths.
struct AttCombineAtlasRow {
    int id = 0;
    std::string title_desc;
    std::vector<int> combine;
    AttrList attrs_per;
    AttrList attrs;
    FIELDS(id, title_desc, combine, attrs_per, attrs)
};
inline const ConfigTable<AttCombineAtlasRow> AttCombineAtlasConfig{"AttCombineAtlasConfig"};

/// A recommended line-up.
struct AttLineupRow {
    int id = 0;
    LineupType type = LineupType::ROOKIE;
    int recommend_type = 0;
    std::string title_name;
    std::string title_desc;
    std::vector<int> attendant;
    std::vector<int> talisman;
    FIELDS(id, type, recommend_type, title_name, title_desc, attendant, talisman)
};
inline const ConfigTable<AttLineupRow> AttLineupConfig{"AttLineupConfig"};
