#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "lib/ActionEx.h"

class Node;
class Text;

/// A gain or change that rises out of a counter as a copy of the counter's text, and fades.
struct RisingFigure {
    std::string text;
    Color colour;
    /// How far above the model it starts.
    double lift = 0;
    /// Of `ActionEx::moveUpAndFadeOut`: `range`, `time` and `fade_time` (x and y are the start, worked out here).
    Hover rise = {};
    /// The copy's name; the model's when empty.
    std::string name = {};
};

/// Shows the figure rising from `model` inside a clipping window as large as `counter` (`panGained`, made once a
/// counter): counters and texts stand closer than a figure rises, so a figure seen beyond its own counter would read
/// as part of what it crosses. The copy removes itself.
Text& riseWithin(Node& counter, const Text& model, const RisingFigure& figure);
