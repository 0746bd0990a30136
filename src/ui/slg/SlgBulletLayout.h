#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of bullets flying between castles and march lines. The objects it holds are the world-map actors,
/// which are not built yet: until then its tiles stay empty.
class SlgBulletLayout : public SlgBaseLayout {
public:
    SlgBulletLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& bullet);

    void addWorldBullet(const EventData& bullet);
};
