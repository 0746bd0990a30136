#include "ui/common/ToastPlacement.h"

#include <algorithm>

#include "Game.h"
#include "ui/common/UIManager.h"

namespace toast {

std::vector<Rect> keepOuts() {
    std::vector<Rect> boxes;
    for (const Weak<UIer>& view : Game.uiManager->getViews()) {
        if (view && view->canSeen()) view->addToastKeepOuts(boxes);
    }
    return boxes;
}

double clearShift(const Rect& stack, double rise, const std::vector<Rect>& keepOuts, const Rect& screen) {
    // The stack with the room above it, moved by `by`, crosses a box by more than the gap's width.
    const auto crosses = [&](double by, const Rect& box) {
        return stack.x < box.right() && box.x < stack.right() && stack.y + by < box.top() + kKeepOutGap &&
               box.y - kKeepOutGap < stack.top() + rise + by;
    };
    const auto clearAt = [&](double by) {
        return std::ranges::none_of(keepOuts, [&](const Rect& box) { return crosses(by, box); });
    };
    if (clearAt(0)) return 0;
    // A clear place has the stack just above a box or its room just below one; the slack keeps rounding from
    // making it touch.
    constexpr double kSlack = 0.5;
    std::vector<double> shifts;
    for (const Rect& box : keepOuts) {
        shifts.push_back(box.top() + kKeepOutGap + kSlack - stack.y);
        shifts.push_back(box.y - kKeepOutGap - kSlack - stack.top() - rise);
    }
    std::ranges::sort(shifts, [](double a, double b) { return std::abs(a) < std::abs(b); });
    for (const double by : shifts) {
        const bool onScreen = stack.y + by >= screen.y && stack.top() + by <= screen.top();
        if (onScreen && clearAt(by)) return by;
    }
    return 0;
}

}  // namespace toast
