#pragma once

#include "config/ConfigTable.h"

/// A rank board: its tab, its captions and the titles that its first three places wear. Keyed by board type.
struct RankRow {
    int tid = 0;
    /// The tab's label and the board's name.
    std::string name;
    /// Put before the second value in the top three, with a ":".
    std::string desc;
    /// The tabs stand in ascending order.
    int order = 0;
    /// How many places the board ranks; an own place of this or more reads as unranked.
    int rank_num = 0;
    /// When the board is refreshed.
    std::string rank_info;
    /// 0 lists the board every day; N only on the server's N-th day.
    int rank_date = 0;
    /// 1 makes the board a tab of the rank view.
    int is_show_on_rank = 0;
    /// "" leaves the value unshown.
    std::string value_name_1;
    std::string value_name_2;
    /// Worn by places 1, 2 and 3.
    std::vector<int> title_id;
    /// Read by the server alone.
    std::string condition;
    int real_sort = 0;
    int is_show_title = 0;
    FIELDS(tid, name, desc, order, rank_num, rank_info, rank_date, is_show_on_rank, value_name_1, value_name_2,
           title_id, condition, real_sort, is_show_title)
};

inline const ConfigTable<RankRow> RankConfig{"RankConfig"};
