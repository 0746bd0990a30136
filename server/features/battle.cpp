// Fights between two line-ups, and the records that tell them.
#include "server/features/battle.h"

#include "engine/core/Findings.h"
#include "server/Feature.h"

namespace server {

FightSide playerSide(Player&, const std::vector<int>&, const std::vector<TalismanFighter>&) {
    notYetBuilt("server::playerSide");
    return {};
}

FightSide monsterSide(int, int64_t) {
    notYetBuilt("server::monsterSide");
    return {};
}

BattleReport simulateFight(const FightSide&, const FightSide&, const FightSetup&) {
    notYetBuilt("server::simulateFight");
    return {};
}

int64_t pushFight(Player&, BattleReport) {
    notYetBuilt("server::pushFight");
    return 0;
}

const BattleReport* findReplay(World&, int64_t) {
    notYetBuilt("server::findReplay");
    return nullptr;
}

void pushReplay(Player&, int64_t) {
    notYetBuilt("server::pushReplay");
}

}  // namespace server
