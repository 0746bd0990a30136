#include "ui/slg/slgActor/WorldCave.h"

#include "engine/core/Findings.h"

void WorldCave::updateInfo(const WorldCaveRecord* record) {
    if (!record) return;
    setData(*record);
    notYetBuilt("WorldCave::updateInfo");
}

void WorldCave::onCaveHpChange(int64_t /*oldValue*/, int64_t /*change*/) {
    notYetBuilt("WorldCave::onCaveHpChange");
}
