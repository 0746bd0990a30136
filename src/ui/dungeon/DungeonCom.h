#pragma once

#include "lib/BaseCom.h"

/// The main dungeon.
class DungeonCom : public BaseCom {
public:
    bool isPassDup(int dungeonId) const;
};
