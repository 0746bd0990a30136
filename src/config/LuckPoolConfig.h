#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// A draw pool: what opens it, what a draw costs, and how many a VIP level may make.
struct LuckPoolRow {
    int id = 0;
    /// All must hold; the first is the text of a locked pool.
    AttrList condition;
    /// Above 0, the pool is there only while this activity content is open.
    int act_con_id = 0;
    /// Above 0, the pool is open only while this attendant is the one chosen in the four-pick-one activity.
    int act_att_id = 0;
    /// 1: the month card lowers the prices.
    int month_effect = 0;
    /// Entry n is the price of a single draw after n - 1 paid ones; the last holds beyond.
    AttrList draw_price;
    /// Items that pay one single draw, and one five-draw; 0 for none.
    int single_item_id = 0;
    int multi_item_id = 0;
    /// Entry v + 1 is the limit of VIP level v; the last holds beyond. 9999 is no limit to speak of.
    std::vector<int> limit;
    std::string bg;
    std::string name;
    int rate = 0;
    FIELDS(id, condition, act_con_id, act_att_id, month_effect, draw_price, single_item_id, multi_item_id, limit, bg,
           name, rate)

    std::string bgPath() const { return formatText("gameres/fonts/img_word/%s.png", bg); }
    std::string namePath() const { return formatText("uires/fonts/word/%s.png", name); }
};

inline const ConfigTable<LuckPoolRow> LuckPoolConfig{"LuckPoolConfig"};

/// Something a pool may give; the odds are the server's.
struct LuckDrawRow {
    int id = 0;
    int pool_type = 0;
    AttrTriple award;
    FIELDS(id, pool_type, award)
};

inline const ConfigTable<LuckDrawRow> LuckDrawConfig{"LuckDrawConfig"};
