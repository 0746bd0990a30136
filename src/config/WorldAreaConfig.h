#pragma once

#include "config/ConfigTable.h"

/// One of the world's nested areas; the ids grow inwards.
struct WorldAreaRow {
    int id = 0;
    std::string sName;
    FIELDS(id, sName)
};

inline const ConfigTable<WorldAreaRow> WorldAreaConfig{"WorldAreaConfig"};
