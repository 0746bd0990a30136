#pragma once

#include <vector>

#include "engine/input/TouchListener.h"

/// Hears all the fingers that nothing above has swallowed, together. Each callback gets every finger that is down,
/// a lifting one included, in the order in which they came; only the finger that moved has a delta.
class MultiTouchListener : public TouchListener {
public:
    using Touches = std::vector<Touch>;
    explicit MultiTouchListener(Node& node, bool swallowing = false);

    Callback<void(const Touches&)> onTouchesBegan;
    Callback<void(const Touches&)> onTouchesMoved;
    Callback<void(const Touches&)> onTouchesEnded;
    Callback<void(const Touches&)> onTouchesCancelled;
    /// Two fingers spread by that factor around that world point, or the wheel turned there.
    Callback<void(double factor, Vec2 center)> onPinch;

    size_t getTouchCount() const { return touches_.size(); }
    void onExit() override { touches_.clear(); }

private:
    const Touches& update(const Touch& touch);
    void moved(const Touch& touch);
    void lifted(const Touch& touch, const Callback<void(const Touches&)>& report);

    Touches touches_;
};
