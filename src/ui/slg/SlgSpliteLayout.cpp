#include "ui/slg/SlgSpliteLayout.h"

#include "engine/core/Findings.h"

SlgSpliteLayout::SlgSpliteLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                                 Node& /*debugItem*/, Node& /*content*/)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {
    notYetBuilt("SlgSpliteLayout::SlgSpliteLayout");
}
