#pragma once

#include "engine/input/InputDispatcher.h"
#include "support/EngineTest.h"

/// Gives a test fixture a finger, which goes through the real touch dispatch.
template <class Fixture = EngineTest>
class WithFingers : public Fixture {
protected:
    static Vec2 centerOf(const Node& node) { return node.getGlobalFixedBoundingBox().center(); }

    void tap(const Node& node) { tap(centerOf(node)); }
    void tap(Vec2 point) {
        inputDispatcher().touchBegan(0, point);
        this->step();
        inputDispatcher().touchEnded(0, point);
        this->step();
    }

    /// Moves over ten frames and lifts: at once for a fling, otherwise after a rest.
    void drag(Vec2 from, Vec2 offset, bool fling = false) {
        constexpr int kFrames = 10;
        inputDispatcher().touchBegan(0, from);
        for (int frame = 1; frame <= kFrames; ++frame) {
            this->step();
            inputDispatcher().touchMoved(0, from + offset * frame / kFrames);
        }
        if (!fling) this->wait(0.3);
        inputDispatcher().touchEnded(0, from + offset);
    }
};
