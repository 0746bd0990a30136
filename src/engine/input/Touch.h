#pragma once

#include "engine/core/Geometry.h"

enum class TouchType { began = 0, moved = 1, ended = 2, canceled = 3 };

/// One finger, or the mouse with its button down. Points are in world space.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;

    Vec2 delta() const { return location - previous; }
    Vec2 travel() const { return location - start; }
};

/// A turn of the mouse wheel, in notches; positive y is away from the player.
struct Wheel {
    Vec2 location;
    Vec2 notches;
};
