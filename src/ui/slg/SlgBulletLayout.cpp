#include "ui/slg/SlgBulletLayout.h"

#include "engine/core/Findings.h"

SlgBulletLayout::SlgBulletLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                                 Node& /*bullet*/)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {
    notYetBuilt("SlgBulletLayout::SlgBulletLayout");
}

void SlgBulletLayout::addWorldBullet(const EventData& /*bullet*/) {
    notYetBuilt("SlgBulletLayout::addWorldBullet");
}
