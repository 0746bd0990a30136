#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

#include "engine/core/Findings.h"

void mysteryEntity::onAddToDup(MysteryInstance& /*instance*/, int /*x*/, int /*y*/, int /*blockNode*/) {
    notYetBuilt("mysteryEntity::onAddToDup");
}

void mysteryEntity::onRemoveFromDup() {
    notYetBuilt("mysteryEntity::onRemoveFromDup");
}

void mysteryEntity::setBlockPosId(int /*node*/) {
    notYetBuilt("mysteryEntity::setBlockPosId");
}
