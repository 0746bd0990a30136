#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/slg/SlgBaseLayout.h"

class CoverFade;

/// What a fairy land under attack raises with `SLG_CAVE_HURTED`: a label already showing the damage, not yet attached
/// anywhere, and the point on screen where it starts (its own place when absent).
struct SlgCaveHurtedEffect {
    Ref<Node> node;
    std::optional<Vec2> pos;
};

/// The map layer of passing effects above the map: the damage numbers of a fairy land being hit, which pop, shake,
/// rise and fade on their own, and fade away too while they rise under the HUD.
class SlgWorldEventEffectLayout : public SlgBaseLayout {
public:
    SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode);

    void notify(Topic topic, const EventData& data) override;
    /// A pass, `dt` seconds after the last: each number still rising fades towards hidden while its box lies under
    /// the cover (the HUD's pictures and texts), and back once it has come out, within its own fade as it leaves.
    void keepClearOf(const CoverFade& fade, double dt);

    static constexpr double kStartScale = 0.5;
    static constexpr double kRise = 80;
    static constexpr double kRiseSeconds = 1;
    static constexpr double kHold = 0.2;

private:
    /// A number on its way: how much of it its rise has left, and how much the cover lets show.
    struct Rising {
        Weak<Node> label;
        double leaving = 1;
        double shown = 1;
        void show() const;
    };
    std::vector<std::shared_ptr<Rising>> rising_;
};
