#pragma once

#include "lib/BaseCom.h"

/// The player's progress in the monster dungeon.
class MonsterIIDupDB : public BaseCom {
public:
    /// The stage after the last one passed, at most the last stage; 1 before any data.
    int getCurDupId() const;
};
