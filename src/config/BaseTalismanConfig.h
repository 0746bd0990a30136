#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainWay.h"

/// A talisman; `item_id` is its card, whose icon it shares, and `chip_id` the chip from which the card is combined.
struct BaseTalismanRow {
    int id = 0;
    std::string name;
    std::string desc;
    E_COLOR_TYPE quality{};
    int item_id = 0;
    int chip_id = 0;
    /// Its line-up slot: 1 main, 2 sub, 3 assist.
    int pos = 1;
    /// 1 picks the dearer strengthen rows.
    int is_master = 0;
    /// The hue turn, in degrees, of its extra effects.
    int color = 0;
    /// 1 when the extra effect also has a layer behind the figure.
    int bottom = 0;
    std::string spine_ani;
    /// Empty when it has no extra effects.
    std::string ex_spine_ani;
    /// What decomposing gives: the kind and sub-kind, then the amounts by star.
    AttrTriple decom_type;
    std::vector<int64_t> decom_value;
    /// Where it is obtained; its card's ways are the ones shown.
    std::vector<GainWay> gain_type;
    /// The star that it comes with.
    int base_star = 1;
    FIELDS(id, name, desc, quality, item_id, chip_id, pos, is_master, color, bottom, spine_ani, ex_spine_ani,
           decom_type, decom_value, gain_type, base_star)

    std::string spinePath() const {
        return spine_ani.empty() ? "" : formatText("uires/talisman/spine/%s/skeleton", spine_ani);
    }
    std::string exSpinePath() const {
        return ex_spine_ani.empty() ? "" : formatText("uires/talisman/ex_spine/%s/skeleton", ex_spine_ani);
    }
};

inline const ConfigTable<BaseTalismanRow> BaseTalismanConfig{"BaseTalismanConfig"};
