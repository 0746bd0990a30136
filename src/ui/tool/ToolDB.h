#pragma once

#include "lib/BaseCom.h"

/// The items in the bag.
class ToolDB : public BaseCom {
public:
    int64_t getToolNum(int tid) const;
};
