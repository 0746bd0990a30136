#pragma once

#include "config/ConfigTable.h"

/// A cultivation task.
struct DhTaskRow {
    int id = 0;
    std::string name;
    FIELDS(id, name)
};

inline const ConfigTable<DhTaskRow> DhTaskConfig{"DhTaskConfig"};
