#pragma once

#include <map>

#include "engine/scene/Node.h"

enum class EBatSide;
class BattleView;

/// Each side's fury orb on the battle screen: a round vessel in which water rises and falls with the side's fury, its
/// surface spanning the circle's chord, with a burst and a steady glow when it is full. The battle view holds one for
/// both sides and passes its calls on.
class FuryOrb {
public:
    /// The water moves over a second.
    static constexpr double kMoveTime = 1;
    static constexpr double kFullIdleDelay = 0.2;

    explicit FuryOrb(BattleView& view);

    void initFury(EBatSide side);
    void refreshFury(EBatSide side);

    /// The water's height for a fury fraction, in an orb of height `h`: -h/2 empty, 0 at one half, h/2 full.
    static double waterHeight(double fury, double h);
    /// The surface's scale at water height `y`: the chord of the circle of diameter `h`, relative to the width.
    static double surfaceScale(double y, double h, double w);

private:
    struct Orb {
        Weak<Node> water;
        Weak<Node> top;
        Weak<Action> rise;
        /// Of the orb's water area.
        Size size;
    };

    BattleView& view_;
    std::map<EBatSide, Orb> orbs_;
};
