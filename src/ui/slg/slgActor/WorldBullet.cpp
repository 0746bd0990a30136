#include "ui/slg/slgActor/WorldBullet.h"

#include "engine/core/Findings.h"

void WorldBullet::startBullet() {
    notYetBuilt("WorldBullet::startBullet");
}
