#pragma once

#include "engine/core/Fields.h"
#include "types/AttrType.h"

/// One attribute of whatever has the id `id`.
struct rec_attr {
    int64_t id = 0;
    E_ROLE_ATTR_TYPE type = E_ROLE_ATTR_TYPE::FIGHT;
    int subtype = 0;
    double value = 0;
    FIELDS(id, type, subtype, value)
};

/// The values by subtype; of two entries for one subtype, the later holds.
FightAttrs toFightAttrs(const std::vector<rec_attr>& entries);
std::vector<rec_attr> toAttrEntries(int64_t id, const FightAttrs& attrs);
