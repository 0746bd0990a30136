#pragma once

#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/core/Geometry.h"

class Node;

/// Where the stack of toasts stands: at its own place, unless it would cross what a view in sight keeps clear of
/// toasts (an award's banner, a dialog's or page's title plate, a guide's board; `UIer::addToastKeepOuts`), and then
/// at the nearest place above or below where it crosses none of them and hides none of the views' texts, icons and
/// buttons.
namespace toast {

/// Between a toast and what it keeps clear of.
inline constexpr double kKeepOutGap = 4;

/// The screen's boxes that the views in sight keep clear of toasts.
std::vector<Rect> keepOuts();

/// The screen's boxes of what the views in sight, but `except`, show to be read or touched: texts, and pictures and
/// buttons smaller than a quarter of the screen (a larger picture is a backdrop). Each is cut to the parts of the
/// screen that its clipping ancestors leave; what a full-screen view or a dialog's panel in front of it hides is left
/// out.
std::vector<Rect> contentBoxes(const Node* except);

/// How far the stack, a screen box whose toasts rise by `rise` above it as they leave, moves up (or down, below 0) so
/// that it and the room it rises into cross none of the kept-out boxes. 0 when it crosses none where it is. Otherwise
/// the least distance that keeps the stack on the screen and off every box of `content` (asked for only then), or,
/// when every such place hides some content, the least that crosses no kept-out box; 0 when neither is left.
double clearShift(const Rect& stack, double rise, const std::vector<Rect>& keepOuts,
                  FunctionRef<std::vector<Rect>()> content, const Rect& screen);

}  // namespace toast
