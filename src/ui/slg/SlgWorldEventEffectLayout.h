#pragma once

#include <optional>

#include "ui/slg/SlgBaseLayout.h"

/// What a fairy land under attack raises with `SLG_CAVE_HURTED`: a label already showing the damage, not yet attached
/// anywhere, and the point on screen where it starts (its own place when absent).
struct SlgCaveHurtedEffect {
    Ref<Node> node;
    std::optional<Vec2> pos;
};

/// The map layer of passing effects above the map: the damage numbers of a fairy land being hit, which pop, shake,
/// rise and fade on their own.
class SlgWorldEventEffectLayout : public SlgBaseLayout {
public:
    SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode);

    void notify(Topic topic, const EventData& data) override;

    static constexpr double kStartScale = 0.5;
    static constexpr double kRise = 80;
    static constexpr double kRiseSeconds = 1;
    static constexpr double kHold = 0.2;
};
