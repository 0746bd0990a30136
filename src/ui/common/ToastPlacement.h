#pragma once

#include <vector>

#include "engine/core/Geometry.h"

/// Where the stack of toasts stands: at its own place, unless it would cross what a view in sight keeps clear of
/// toasts (an award's banner, a dialog's or page's title plate, a guide's board; `UIer::addToastKeepOuts`), and then
/// at the nearest place above or below where it crosses none of them.
namespace toast {

/// Between a toast and what it keeps clear of.
inline constexpr double kKeepOutGap = 4;

/// The screen's boxes that the views in sight keep clear of toasts.
std::vector<Rect> keepOuts();

/// How far the stack, a screen box whose toasts rise by `rise` above it as they leave, moves up (or down, below 0) so
/// that it and the room it rises into cross none of the boxes, the least distance that keeps the stack on the screen.
/// 0 when it crosses none where it is, or when no such place is left.
double clearShift(const Rect& stack, double rise, const std::vector<Rect>& keepOuts, const Rect& screen);

}  // namespace toast
