#pragma once

#include "config/ConfigTable.h"

/// Which way a row of the recruit-item exchange goes.
enum class LingbaoDirection { LOW_TO_HIGH = 1, HIGH_TO_LOW = 2, OTHER = 3 };

/// Exchanges one recruit item for its neighbour: `rate` of the lower one are worth one of the higher.
struct LingbaoExchangeRow {
    int id = 0;
    int mertial = 0;
    int target = 0;
    int rate = 0;
    LingbaoDirection type{};
    FIELDS(id, mertial, target, rate, type)
};

inline const ConfigTable<LingbaoExchangeRow> LingbaoExchangeConfig{"LingbaoExchangeConfig"};
