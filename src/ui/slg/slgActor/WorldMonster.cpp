#include "ui/slg/slgActor/WorldMonster.h"

#include "engine/core/Findings.h"

void WorldMonster::updateInfo(const WorldMonsterRecord* record) {
    if (!record) return;
    setData(*record);
    notYetBuilt("WorldMonster::updateInfo");
}

void WorldMonster::updateDir(int /*dir*/) {
    notYetBuilt("WorldMonster::updateDir");
}

void WorldMonster::updateAckAction(bool waitToDie) {
    // The attack and the death are the figure's own animation; until they play, the fight ends at once.
    notYetBuilt("WorldMonster::updateAckAction");
    inAck_ = waitToDie_ = false;
    if (!waitToDie) return;
    if (const std::function<void()> done = std::exchange(attackCallBack_, {})) done();
}

void WorldMonster::removeFromParent() {
    inAck_ = waitToDie_ = false;
    attackCallBack_ = {};
    MapActor::removeFromParent();
}
