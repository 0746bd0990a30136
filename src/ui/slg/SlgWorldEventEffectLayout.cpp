#include "ui/slg/SlgWorldEventEffectLayout.h"

#include "engine/core/Findings.h"

SlgWorldEventEffectLayout::SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel,
                                                     Node& layerNode)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {
    notYetBuilt("SlgWorldEventEffectLayout::SlgWorldEventEffectLayout");
}
