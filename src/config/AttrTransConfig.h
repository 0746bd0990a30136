#pragma once

#include "config/ItemConfig.h"

/// Names and illustrates a thing that has no table of its own. Its id is the `key()` of its triples.
struct AttrTransRow {
    int id = 0;
    std::string name;
    std::string desc;
    E_COLOR_TYPE quality = E_COLOR_TYPE::WHITE;
    int icon = 0;
    int big_icon = 0;
    std::string tiny_icon;
    int effect_ani = 0;
    int precious = 0;
    std::vector<GainWay> gain_type;
    /// Items that yield it, and shop entries that sell it.
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
    FIELDS(id, name, desc, quality, icon, big_icon, tiny_icon, effect_ani, precious, gain_type, related_tool,
           related_shop_id)

    std::string iconPath() const { return goodsIconPath(icon); }
};

inline const ConfigTable<AttrTransRow> AttrTransConfig{"AttrTransConfig"};
