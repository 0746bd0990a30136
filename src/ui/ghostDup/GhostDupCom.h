#pragma once

#include "lib/BaseCom.h"

/// Runs the tower dungeon.
class GhostDupCom : public BaseCom {
public:
    void openGhostDup();
    void reqToGetGhostDupData(Task done = {});
};
