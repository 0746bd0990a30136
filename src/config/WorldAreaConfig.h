#pragma once

#include "config/ConfigTable.h"

/// One of the world's nested areas; the ids grow inwards.
struct WorldAreaRow {
    int id = 0;
    std::string sName;
    /// The short name.
    std::string desc;
    FIELDS(id, sName, desc)
};

inline const ConfigTable<WorldAreaRow> WorldAreaConfig{"WorldAreaConfig"};
