#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of march lines and the target marks of marching monsters. The objects it holds are the world-map
/// actors, which are not built yet: until then its tiles stay empty.
class SlgWorldLineLayout : public SlgBaseLayout {
public:
    SlgWorldLineLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& line,
                       Node& attackMark);

    void refreshAllWorldLine();
};
