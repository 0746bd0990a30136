#pragma once

#include <map>

#include "config/ConfigTable.h"

/// The talisman that a kind of chip makes, and how many chips it takes.
struct TalismanCombine {
    int talisman_tid = 0;
    int64_t count = 0;
};

/// By the chip's item id.
extern const Derived<std::map<int, TalismanCombine>> TalismanCombineMap;
