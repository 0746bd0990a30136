#pragma once

#include <vector>

#include "engine/core/FunctionRef.h"
#include "engine/core/Geometry.h"

class Node;

/// Where the stack of toasts stands: at its own place, unless it or the room its toasts rise into as they leave would
/// cross what a view in sight keeps clear of toasts (an award's banner, a dialog's or page's title plate, a guide's
/// board; `UIer::addToastKeepOuts`) or hide the views' texts, icons and buttons, and then at the nearest place above or
/// below where it crosses none of the kept-out boxes and hides as little as may be of the rest.
namespace toast {

/// Between a toast and what it keeps clear of.
inline constexpr double kKeepOutGap = 4;

/// The screen's boxes that the views in sight keep clear of toasts.
std::vector<Rect> keepOuts();

/// The screen's boxes of what the views in sight, but one, show to be read or touched: texts, and pictures (a cell's
/// panel with one of its own too) and buttons smaller than a sixteenth of the screen (a larger picture is a backdrop or
/// an ornament, unless a panel's own picture frames it closely, as a painting's frame does), each cut to the parts of
/// the screen that its clipping ancestors leave.
struct Content {
    /// Of the views in front, down to the first that hides or darkens the rest.
    std::vector<Rect> front;
    /// Of the views darkened below those, down to the first full-screen one, where no dialog's panel hides them.
    std::vector<Rect> dimmed;
};
Content contentBoxes(const Node* except);

/// How far the stack, a screen box whose toasts rise by `rise` above it as they leave, moves up (or down, below 0) so
/// that it and the room it rises into cross none of the kept-out boxes and hide none of `content`. 0 when it does so
/// where it is. Otherwise the least distance that keeps the stack on the screen and off the kept-out boxes, where the
/// stack hides none of `content` and its room none either, else none of the front views' content, else the fewest
/// boxes; then the same where the stack hides none of the front views' content (a darkened view alone is hidden); else
/// the least that crosses no kept-out box. 0 when its own place is as good as any, or none of these is left.
double clearShift(const Rect& stack, double rise, const std::vector<Rect>& keepOuts, FunctionRef<Content()> content,
                  const Rect& screen);

}  // namespace toast
