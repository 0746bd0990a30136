#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The fixed function buildings of the world map, which open a game function when tapped.
class SlgFuncLayout : public SlgBaseLayout {
public:
    SlgFuncLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& itemTemplate);

    void updateAppendGridView(int key) override;
    void updateDelGridView(int key) override { retGridMapObjBykey(key); }
    std::optional<SlgGridHit> onClickGrid(int key) override;

    static constexpr int kHighlightScale = 2;

private:
    Weak<Node> template_;
};
