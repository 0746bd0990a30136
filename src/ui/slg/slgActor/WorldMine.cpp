#include "ui/slg/slgActor/WorldMine.h"

#include "engine/core/Findings.h"

void WorldMine::updateInfo(const WorldMineRecord* record) {
    if (!record) return;
    setData(*record);
    notYetBuilt("WorldMine::updateInfo");
}

void WorldMine::updateCollectName() {
    notYetBuilt("WorldMine::updateCollectName");
}
