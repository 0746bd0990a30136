#include "ui/slg/SlgWorldLineLayout.h"

#include "engine/core/Findings.h"

SlgWorldLineLayout::SlgWorldLineLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode,
                                       Node& /*line*/, Node& /*attackMark*/)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {
    notYetBuilt("SlgWorldLineLayout::SlgWorldLineLayout");
}

void SlgWorldLineLayout::refreshAllWorldLine() {
    notYetBuilt("SlgWorldLineLayout::refreshAllWorldLine");
}
