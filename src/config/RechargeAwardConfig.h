#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"

/// A tier of the first-recharge offer, paid out over three days.
struct RechargeAwardRow {
    int id = 0;
    /// Diamonds of recharge that qualify, 10 a yuan.
    int64_t min_count = 0;
    /// 0 over all recharges, 1 in one payment; the server's to test.
    int check_type = 0;
    std::string desc;
    std::string desc_font;
    std::string award_font;
    std::string price_font;
    AttrList award_1;
    AttrList award_2;
    AttrList award_3;
    FIELDS(id, min_count, check_type, desc, desc_font, award_font, price_font, award_1, award_2, award_3)

    static std::string fontPath(const std::string& name) { return formatText("uires/fonts/word/%s.png", name); }
    /// Of day 1 to 3.
    const AttrList& award(int day) const { return day == 1 ? award_1 : day == 2 ? award_2 : award_3; }
};

inline const ConfigTable<RechargeAwardRow> RechargeAwardConfig{"RechargeAwardConfig"};
