#pragma once

#include "lib/BaseCom.h"

/// Runs the monster dungeon.
class MonsterIIDupCom : public BaseCom {
public:
    void openMonsterIIDupUI();
    void reqToGetMonsterIIDupData(Task done = {});
};
