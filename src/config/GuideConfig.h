#pragma once

#include "config/ConfigTable.h"

/// A step of a guide.
struct GuideRow {
    int id = 0;
    /// Its guide.
    int belong = 0;
    Value widget;
    Value param;
    FIELDS(id, belong, widget, param)
};

inline const ConfigTable<GuideRow> GuideConfig{"GuideConfig"};
