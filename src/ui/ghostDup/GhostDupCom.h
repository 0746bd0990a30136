#pragma once

#include <vector>

#include "lib/BaseCom.h"

/// Runs the tower dungeon.
class GhostDupCom : public BaseCom {
public:
    /// Fights a floor of the tower (22112).
    void reqToGetGhostDupBattle(bool skip, int floor);

    void openGhostDup();
    void reqToGetGhostDupData(Task done = {});
    /// Saves the tower's own line-up; `done` runs when the server accepts it.
    void reqGhostDupDeploy(const std::vector<int>& attIds, const std::vector<int64_t>& talismanIds, Task done = {});
};
