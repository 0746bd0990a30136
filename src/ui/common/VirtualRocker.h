#pragma once

#include "engine/render/Sprite.h"

/// The joystick that appears under a dragging finger.
class VirtualRocker : public Sprite {
public:
    VirtualRocker();

    /// Moves there, still hidden; `onRock` then runs in every frame in which there is a direction.
    void begin(Vec2 position, Tick onRock);
    void rock(Vec2 offset);
    void stop();

    double getRadius() const { return 0.7 * getContentWidth() / 2; }
    /// At most the radius long; absent for a touch that has not moved.
    std::optional<Vec2> getDirection() const { return direction_; }

private:
    std::optional<Vec2> direction_;
};
