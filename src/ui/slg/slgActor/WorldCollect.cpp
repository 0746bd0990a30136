#include "ui/slg/slgActor/WorldCollect.h"

#include "engine/core/Findings.h"

void WorldCollect::updateInfo(const WorldCollectRecord* record) {
    if (!record) return;
    setData(*record);
    notYetBuilt("WorldCollect::updateInfo");
}
