#pragma once

#include <optional>

#include "ui/slg/SlgBaseLayout.h"

/// The map layer of the fire along the borders between the nested world areas: each edge piece and corner of an area
/// loops its own "gridfire" animation on its tile, as the tiles come into view.
class SlgSpliteLayout : public SlgBaseLayout {
public:
    SlgSpliteLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& debugItem,
                    Node& content);

    void updateAppendGridView(int key) override;
    void updateDelGridView(int key) override { retGridMapObjBykey(key); }
    void updateAppendSarface(int key) override { updateAppendGridView(key); }
    void updateDelSarface(int key) override { retGridMapObjBykey(key); }
    void onCenterGridChange(int x, int y) override { centre_ = SlgGrid{x, y}; }
    std::optional<SlgGrid> getCenterGrid() const { return centre_; }

    static constexpr std::string_view kFire = "gridfire";
    /// The developer overlay's tiles, switched off in the product.
    static constexpr double kDebugOutline = 424;

private:
    Weak<Node> debugItem_;
    Weak<Node> content_;
    std::optional<SlgGrid> centre_;
};
