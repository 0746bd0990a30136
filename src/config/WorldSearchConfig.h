#pragma once

#include <string>

#include "config/ConfigTable.h"

/// What the world search looks for.
enum class SearchTargetType { Monster = 1, Mine = 2, TeamMon = 3 };

/// A kind of target that the world search offers.
struct WorldSearchRow {
    int id = 0;
    /// Ascending in the list.
    int order = 0;
    SearchTargetType type = SearchTargetType::Monster;
    /// A monster's grade, a mine's resource kind, or a team monster's sub-kind.
    int sub_type = 0;
    std::string sName;
    std::string desc;
    /// A frame of the world actor atlas, or empty when the kind is drawn by `spine`.
    std::string icon;
    std::string spine;
    double size = 1;
    /// The lowest level of the home cave at which the kind can be searched.
    int dongfuLvLimit = 0;
    FIELDS(id, order, type, sub_type, sName, desc, icon, spine, size, dongfuLvLimit)
};

inline const ConfigTable<WorldSearchRow> WorldSearchConfig{"WorldSearchConfig"};
