#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of the floating effects of fairy-land fights. The objects it holds are the world-map actors, which are
/// not built yet: until then its tiles stay empty.
class SlgWorldEventEffectLayout : public SlgBaseLayout {
public:
    SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode);
};
