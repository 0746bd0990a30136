#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A gift code, which each player may redeem once. Only the operator's side reads it.
struct GiftCodeRow {
    /// The code itself.
    int id = 0;
    AttrList rewards;
    FIELDS(id, rewards)
};

inline const ConfigTable<GiftCodeRow> GiftCodeConfig{"GiftCodeConfig"};
