#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of the fire along the borders between world areas. The objects it holds are the world-map actors,
/// which are not built yet: until then its tiles stay empty.
class SlgSpliteLayout : public SlgBaseLayout {
public:
    SlgSpliteLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& debugItem,
                    Node& content);
};
