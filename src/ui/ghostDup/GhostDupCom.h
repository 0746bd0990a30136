#pragma once

#include "lib/BaseCom.h"

/// Runs the tower dungeon.
class GhostDupCom : public BaseCom {
public:
    /// Fights a floor of the tower (22112).
    void reqToGetGhostDupBattle(bool skip, int floor);

    void openGhostDup();
    void reqToGetGhostDupData(Task done = {});
};
