#pragma once

#include "lib/BaseCom.h"
#include "protocol/monster_dup.h"

struct DeployHelpEntry;
struct MonsterIIDupWipeOutParams;

/// Runs the monster dungeon.
class MonsterIIDupCom : public BaseCom {
public:
    MonsterIIDupCom();

    /// Asks the standing; `done` runs once the store has it, whatever the reply's code.
    void reqToGetMonsterIIDupData(Task done = {});
    /// One sweep of the highest passed floor; on success `done`, then the open views hear the reply.
    void reqToMonsterIIDupSweep(int floor, Task done = {});
    /// Challenges a floor of the dungeon (22157).
    void reqToMonsterIIDupBattle(int monsterDupId, const std::vector<DeployHelpEntry>& lent, bool skip, Task done = {});

    void openMonsterIIDupUI();
    void openMonsterIIDupWipeOutUI(const MonsterIIDupWipeOutParams& params);
    /// Buys one sweep in the shop; the new count comes with the server's next standing.
    void buyTimes();
};
