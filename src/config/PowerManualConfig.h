#pragma once

#include "config/ConfigTable.h"
#include "types/GainWay.h"

/// The sides of an account's strength.
enum class E_POWER_MANUAL_TYPE {
    ATTENDANT_LV = 1,
    ATTENDANT_STAR = 2,
    ATTENDANT_PILL = 3,
    EQUIP_REFINE = 4,
    MAGICWEAPON_LV = 5,
    MAGICWEAPON_STAR = 6,
    FUZOUSHU_LV = 7,
    ATTENDANT_APTITUDE = 8,
    EQUIP_GOD = 9,
};

/// The shares of its target from which a category is rated fair, and high.
struct RatingRange {
    double low = 0;
    double high = 0;
    FIELDS(low, high)
};

/// A category that the power manual rates.
struct PowerManualRow {
    int id = 0;
    std::string title;
    std::string icon;
    E_POWER_MANUAL_TYPE type{};
    /// The jump to the function that raises it.
    std::vector<int> funcid;
    RatingRange range;
    /// The verdicts, from low to high.
    std::vector<std::string> desc;
    FIELDS(id, title, icon, type, funcid, range, desc)

    int systemId() const { return funcid.empty() ? 0 : funcid.front(); }
};

/// A resource of which the power manual tells where to get it.
struct PowerManualResRow {
    int id = 0;
    std::string title;
    std::string desc;
    std::string icon;
    /// A kind and a subtype; or a kind alone, for which the three lists below speak.
    std::vector<int> type;
    std::vector<GainWay> source;
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
    FIELDS(id, title, desc, icon, type, source, related_tool, related_shop_id)
};

inline const ConfigTable<PowerManualRow> PowerManualConfig{"PowerManualConfig"};
inline const ConfigTable<PowerManualResRow> PowerManualResConfig{"PowerManualResConfig"};
