#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// An incense of prayer.
struct PrayRow {
    int id = 0;
    std::string name;
    std::string desc;
    std::string icon;
    /// The cultivation experience that it gives.
    int64_t dh = 0;
    /// What it costs.
    AttrList assets;
    FIELDS(id, name, desc, icon, dh, assets)
};

inline const ConfigTable<PrayRow> PrayConfig{"PrayConfig"};

/// The dragon incense, the last of the list, is burnt from a VIP level on.
inline constexpr int kDragonIncense = 5;
inline constexpr int kDragonIncenseVip = 4;

/// The VIP level that an incense asks for: the dragon incense's, and 0 for the others.
inline int incenseVipOf(int incenseId) {
    return incenseId == kDragonIncense ? kDragonIncenseVip : 0;
}
