#pragma once

#include "engine/core/Callback.h"

class Widget;

/// Hears the mouse wheel wherever it turns over `canvas`, also over the children that take the touches themselves,
/// and passes on the notches away from the player; the touches themselves go on to whatever takes them. For the
/// editors' canvases, which zoom with the wheel and leave dragging to the objects on them.
void listenToWheel(Widget& canvas, const Owner& owner, Callback<void(double notches)> turned);
