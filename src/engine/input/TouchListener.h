#pragma once

#include "engine/core/Callback.h"
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"

/// Hears touches for its node, in drawing order from the top, while the node is seen and the point is not clipped
/// away. A node may have several; the newest is asked first.
class TouchListener : public Component {
public:
    explicit TouchListener(Node& node, bool swallowing = false) : Component(node), swallows(swallowing) {}

    /// Whether a touch at that world point concerns this listener; unset, every point does. It changes nothing.
    Callback<bool(Vec2)> covers;
    /// True takes the touch, and only a taken touch is followed; unset, every touch is taken.
    Callback<bool(const Touch&)> onBegan;
    Callback<void(const Touch&)> onMoved;
    Callback<void(const Touch&)> onEnded;
    Callback<void(const Touch&)> onCancelled;
    /// True uses the wheel up.
    Callback<bool(const Wheel&)> onWheel;

    bool enabled = true;
    /// What it takes goes to nothing below.
    bool swallows;
    /// It is also offered what a descendant swallows, as a scroll view must be.
    bool watchesDescendants = false;
    /// Whether watching ancestors are offered what this one swallows.
    bool propagates = true;
};
