#pragma once

#include "lib/BaseCom.h"

struct DeployHelpEntry;

/// Runs the monster dungeon.
class MonsterIIDupCom : public BaseCom {
public:
    /// Challenges a monster of the dungeon (22157).
    void reqToMonsterIIDupBattle(int monsterDupId, const std::vector<DeployHelpEntry>& lent, bool skip);

    void openMonsterIIDupUI();
    void reqToGetMonsterIIDupData(Task done = {});
};
