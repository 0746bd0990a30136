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
/// rise and fade on their own. They stand clear of the HUD: a number whose rise would reach under it starts low
/// enough to stay below, and one that the map carries under it fades away there.
class SlgWorldEventEffectLayout : public SlgBaseLayout {
public:
    SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel, Node& layerNode);

    void notify(Topic topic, const EventData& data) override;
    /// A pass, `dt` seconds after the last: each number still rising fades towards hidden while its box lies under
    /// the cover (the HUD's pictures and texts), and back once it has come out, within its own fade as it leaves.
    /// The numbers that come later start below the boxes of this cover that their rise would cross.
    void keepClearOf(const CoverFade& fade, double dt);
    /// How far down a number whose screen box is `box` and which rises by `rise` on the screen starts, so that
    /// neither it nor its rise crosses a box of the cover by more than a sliver; 0 when it crosses none.
    static double dropBelow(const Rect& box, double rise, const std::vector<Rect>& cover);

    static constexpr double kStartScale = 0.5;
    static constexpr double kRise = 80;
    static constexpr double kRiseSeconds = 1;
    static constexpr double kHold = 0.2;

private:
    /// A number on its way: how much of it its rise has left, and how much the cover lets show (not yet judged:
    /// a number that pops up under the cover never shows there).
    struct Rising {
        Weak<Node> label;
        double leaving = 1;
        std::optional<double> shown;
        void show() const;
    };
    std::vector<std::shared_ptr<Rising>> rising_;
    std::vector<Rect> cover_;
};
