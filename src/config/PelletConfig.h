#pragma once

#include "config/ConfigTable.h"
#include "types/AttendantType.h"
#include "types/AttrTriple.h"

/// A hole for an inner pellet. Its id is pellet type * 1000 + hole.
struct AttInnerPelletRow {
    int id = 0;
    /// What a pellet of 100 percent gives.
    AttrTriple attr;
    int cost_gold = 0;
    AttrList cost_pellet;
    /// The price of keeping the old pellet when a wash turns out worse.
    AttrList cost_safe;
    FIELDS(id, attr, cost_gold, cost_pellet, cost_safe)

    int64_t valueAt(int percent) const { return attr.num * percent / 100; }
    AttrList washCost(WashKind kind) const {
        return kind == WashKind::NORMAL ? cost_pellet : AttrList{{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, cost_gold}};
    }
};
inline const ConfigTable<AttInnerPelletRow> AttInnerPelletConfig{"AttInnerPelletConfig"};

/// The percentages that a quality spans.
struct PercentRange {
    int lowest = 0;
    int highest = 0;
    FIELDS(lowest, highest)
};

/// A pellet quality: its chances in ten-thousandths, and its score `mark`.
struct AttInnerPelletQualityRow {
    int lv = 0;
    std::string name;
    PercentRange percentage;
    int color = 0;
    int pellet_rate = 0;
    int gold_rate = 0;
    int mark = 0;
    FIELDS(lv, name, percentage, color, pellet_rate, gold_rate, mark)
};
inline const ConfigTable<AttInnerPelletQualityRow> AttInnerPelletQualityConfig{"AttInnerPelletQualityConfig"};

/// The bonus of a full page. Its id is the lowest quality on the page.
struct AttInnerPelletPageRow {
    int id = 0;
    int percent_plus = 0;
    FIELDS(id, percent_plus)
};
inline const ConfigTable<AttInnerPelletPageRow> AttInnerPelletPageConfig{"AttInnerPelletPageConfig"};
