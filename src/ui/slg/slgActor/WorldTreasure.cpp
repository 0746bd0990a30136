#include "ui/slg/slgActor/WorldTreasure.h"

#include "engine/core/Findings.h"

void WorldTreasure::updateInfo(const int* key) {
    if (!key) return;
    setData(*key);
    notYetBuilt("WorldTreasure::updateInfo");
}

void WorldTreasure::beginDigTreasureAction() {
    notYetBuilt("WorldTreasure::beginDigTreasureAction");
}

void WorldTreasure::onEventTrigger(int /*eventId*/, int /*questionId*/) {
    notYetBuilt("WorldTreasure::onEventTrigger");
}
