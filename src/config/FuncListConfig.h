#pragma once

#include "config/ConfigTable.h"

/// An entry of the HUD's function list; one of `entry_type` 1 also needs its activity to be open.
struct FuncListRow {
    int id = 0;
    int gamesystem_id = 0;
    int content_id = 0;
    int entry_type = 0;
    int activity_id = 0;
    FIELDS(id, gamesystem_id, content_id, entry_type, activity_id)
};

inline const ConfigTable<FuncListRow> FuncListConfig{"FuncListConfig"};
