#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// A daily-dungeon group: one section per difficulty, in order.
struct DailyDungeonRow {
    int id = 0;
    /// 1 six-path group, 2 three-realm group.
    int type = 1;
    std::string name;
    /// 1, 2, ... within a type.
    int order = 0;
    /// 1: the difficulties after the first take only the attendants of `eff_att`.
    int limit = 0;
    std::vector<int> eff_att;
    /// The sections of difficulties 1 to 10.
    std::vector<int> dup_id_list;
    /// The attendants' attributes in these fights, in 1/10000.
    int attr_multi = 10000;
    /// The server's extra drop: its chance and its share, in 1/10000.
    int ex_award_rate = 0;
    int ex_award_multi = 0;
    int bg_res = 0;
    int img_res = 0;
    std::string award_desc;
    /// The line-up editor's tip; empty for none.
    std::string warning;
    FIELDS(id, type, name, order, limit, eff_att, dup_id_list, attr_multi, ex_award_rate, ex_award_multi, bg_res,
           img_res, award_desc, warning)

    std::string bgPath() const { return formatText("battle/bg/%s.png", bg_res); }
    std::string iconPath() const { return formatText("uires/icon/dailyDungeon/%s.png", img_res); }
    /// The difficulty, from 1, of a section of the group; absent when it has none.
    std::optional<int> difficultyOf(int section) const {
        for (size_t i = 0; i < dup_id_list.size(); ++i)
            if (dup_id_list[i] == section) return int(i) + 1;
        return std::nullopt;
    }
    /// The section of a difficulty from 1; absent beyond the list.
    std::optional<int> sectionOf(int difficulty) const {
        if (difficulty < 1 || size_t(difficulty) > dup_id_list.size()) return std::nullopt;
        return dup_id_list[size_t(difficulty) - 1];
    }
};

inline const ConfigTable<DailyDungeonRow> DailyDungeonConfig{"DailyDungeonConfig"};

/// The six-path and the three-realm groups.
inline constexpr int kLiudaoType = 1;
inline constexpr int kSanjieType = 2;
