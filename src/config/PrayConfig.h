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
