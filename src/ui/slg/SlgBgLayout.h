#pragma once

#include "ui/slg/SlgBaseLayout.h"

/// The ground: one repeating wash over the whole map, and each world area's own ground over it, inner over outer.
class SlgBgLayout : public SlgBaseLayout {
public:
    SlgBgLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode, Node& content);
    void onProLoadComplete() override;

    static constexpr std::string_view kWholeGround = "uires/slg/surfacebg.png";
    /// Area n's ground, "uires/slg/surface{n}.png"; 128 of its pixels cover one tile's side, so that a picture of 512
    /// repeats every four tiles.
    static std::string areaGround(int areaId);
    static constexpr double kTexelsPerTile = 128;

private:
    Weak<Node> content_;
    bool built_ = false;
};
