#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"

/// A kind of conversion between the breakthrough materials.
struct SmeltTypeRow {
    int type_id = 0;
    std::string name;
    FIELDS(type_id, name)
};

/// An item made of others.
struct SmeltItem {
    int item = 0;
    int64_t count = 0;
    FIELDS(item, count)
};

/// A conversion: what it makes from what, of a `SmeltTypeRow` kind. The client loads the recipes and reads none.
struct SmeltRow {
    int id = 0;
    int target_type = 0;
    SmeltItem target_id;
    std::vector<SmeltItem> material;
    AttrList cost;
    FIELDS(id, target_type, target_id, material, cost)
};

inline const ConfigTable<SmeltTypeRow> SmeltTypeConfig{"SmeltTypeConfig"};
inline const ConfigTable<SmeltRow> SmeltConfig{"SmeltConfig"};
