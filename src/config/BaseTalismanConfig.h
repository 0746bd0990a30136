#pragma once

#include "config/ConfigTable.h"
#include "types/CommType.h"

/// A talisman; `item_id` is its card, whose icon it shares.
struct BaseTalismanRow {
    int id = 0;
    std::string name;
    std::string desc;
    E_COLOR_TYPE quality{};
    int item_id = 0;
    FIELDS(id, name, desc, quality, item_id)
};

inline const ConfigTable<BaseTalismanRow> BaseTalismanConfig{"BaseTalismanConfig"};
