#pragma once

#include "lib/BaseCom.h"

/// Runs the exploration dungeon in progress.
class MysteryLogicCom : public BaseCom {
public:
    /// Fights the monster of an exploration node (32202).
    void reqMysteryKillMonster(int64_t logicId, Done done = {});

    bool resumeDup();
    void reqEnterMysteryDup(int dungeonId);
    void refreshDup();
};
