#pragma once

#include "config/ConfigTable.h"

/// One thing that an activity offers.
struct ActivityContentRow {
    int id = 0;
    int activity_id = 0;
    FIELDS(id, activity_id)
};

inline const ConfigTable<ActivityContentRow> ActivityContentConfig{"ActivityContentConfig"};
