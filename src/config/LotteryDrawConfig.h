#pragma once

#include "config/ConfigTable.h"

/// A prize wheel, by the id of its activity.
struct LotteryDrawRow {
    int id = 0;
    /// The item that pays for a draw.
    int cost_item_id = 0;
    FIELDS(id, cost_item_id)
};

inline const ConfigTable<LotteryDrawRow> LotteryDrawConfig{"LotteryDrawConfig"};
