#pragma once

#include "lib/BaseCom.h"

/// The player's standing in the arena.
class BowDB : public BaseCom {
public:
    int64_t getLastRankScore() const;
};
