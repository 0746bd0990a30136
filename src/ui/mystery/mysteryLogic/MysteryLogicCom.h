#pragma once

#include "lib/BaseCom.h"

/// Runs the exploration dungeon in progress.
class MysteryLogicCom : public BaseCom {
public:
    bool resumeDup();
    void reqEnterMysteryDup(int dungeonId);
    void refreshDup();
};
