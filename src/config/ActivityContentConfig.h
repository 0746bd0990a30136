#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// One thing that an activity offers.
struct ActivityContentRow {
    int id = 0;
    int activity_id = 0;
    /// The kind of content; 24 is a special drop.
    int type = 0;
    /// The goal comes first.
    std::vector<int> value;
    std::string desc;
    AttrList award;
    /// For a special drop: position n names the preview list of the sections whose place in it is n.
    std::vector<int> param;
    int order = 0;
    /// The VIP level that claiming it needs.
    int vip = 0;
    /// Of a pack sold for money: its former price in yuan, the product it is, and how often it may be bought.
    int price = 0;
    int recharge_id = 0;
    int64_t buy_limit = 0;
    /// Of a cultivation gift bag: the period of `buy_limit` (1 a day to 8 a countdown), and where its go button leads.
    int buy_limit_type = 0;
    std::vector<int> Goto;
    FIELDS(id, activity_id, type, value, desc, award, param, order, vip, price, recharge_id, buy_limit, buy_limit_type,
           Goto)
};

inline const ConfigTable<ActivityContentRow> ActivityContentConfig{"ActivityContentConfig"};
