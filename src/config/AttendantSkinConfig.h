#pragma once

#include "config/ConfigTable.h"

/// A look of an attendant.
struct AttendantSkinRow {
    int id = 0;
    /// Its skeleton.
    std::string spine_path;
    FIELDS(id, spine_path)
};

inline const ConfigTable<AttendantSkinRow> AttendantSkinConfig{"AttendantSkinConfig"};
