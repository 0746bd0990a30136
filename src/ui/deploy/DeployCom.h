#pragma once

#include "lib/BaseCom.h"

/// Edits line-ups and starts every fight.
class DeployCom : public BaseCom {
public:
    void reqDeployTroopsDataInit(Task done = {});
    void reqNormalDupSoliderNum(Task done = {});
    void openPracticeFight(int64_t playerId);
};
