#include "ui/common/ToastPlacement.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "Game.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Panel.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"

namespace toast {

namespace {

/// A picture at least this share of the screen is a backdrop or an ornament (a dialog's hills), which a toast may
/// cover; icons and buttons are far smaller.
constexpr double kBackdropShare = 1.0 / 16;
/// A picture that fills a panel's own picture but for a rim this wide is what that frame shows.
constexpr double kFrameRim = 24;

bool showsText(const Node& node) {
    const auto* text = dynamic_cast<const ShowsText*>(&node);
    return text && !text->getVisibleText().empty();
}

bool isPicture(const Node& node) {
    if (const auto* panel = dynamic_cast<const Panel*>(&node)) return !panel->getBackGroundImage().empty();
    return dynamic_cast<const ImageView*>(&node) || dynamic_cast<const Button*>(&node) ||
           dynamic_cast<const CheckBox*>(&node);
}

/// A painting in its frame, a map in its border: a picture that its parent panel's picture rims closely, which is there
/// to be looked at however large it is.
bool isFramed(const Node& node, const Rect& box) {
    const auto* frame = dynamic_cast<const Panel*>(node.getParent());
    if (!frame || frame->getBackGroundImage().empty()) return false;
    const Rect around = frame->getGlobalFixedBoundingBox();
    return box.x >= around.x && box.y >= around.y && box.right() <= around.right() && box.top() <= around.top() &&
           box.x - around.x <= kFrameRim && around.right() - box.right() <= kFrameRim &&
           box.y - around.y <= kFrameRim && around.top() - box.top() <= kFrameRim;
}

void collectContent(const Node& node, const Rect& clip, double backdrop, std::vector<Rect>& boxes) {
    if (!node.isVisible() || node.getOpacity() == 0) return;
    const Rect box = node.getGlobalFixedBoundingBox();
    const Rect shown = box.intersection(clip);
    if (shown.width > 0 && shown.height > 0 &&
        (showsText(node) || (isPicture(node) && (box.width * box.height < backdrop || isFramed(node, box))))) {
        boxes.push_back(shown);
    }
    const Rect inner = node.isClippingEnabled() ? clip.intersection(box) : clip;
    if (inner.width <= 0 || inner.height <= 0) return;
    for (const Ref<Node>& child : node.getChildren()) collectContent(*child, inner, backdrop, boxes);
}

}  // namespace

std::vector<Rect> keepOuts() {
    std::vector<Rect> boxes;
    for (const Weak<UIer>& view : Game.uiManager->getViews()) {
        if (view && view->canSeen()) view->addToastKeepOuts(boxes);
    }
    return boxes;
}

Content contentBoxes(const Node* except) {
    const Rect screen{0, 0, display::width(), display::height()};
    Content content;
    // Front first, down to the first full-screen view; what a darkening view's panel covers of the views below it is
    // out of sight, and what lies beside the panel is only dimmed.
    std::vector<Rect> panels;
    bool darkened = false;
    const auto hidden = [&](const Rect& box) {
        return std::ranges::any_of(panels, [&](const Rect& panel) { return panel.intersection(box) == box; });
    };
    for (const Weak<UIer>& view : Game.uiManager->getShowViewByDrawOrder()) {
        if (!view || view.get() == except || !view->canSeen()) continue;
        std::vector<Rect> own;
        collectContent(*view, screen, screen.width * screen.height * kBackdropShare, own);
        std::vector<Rect>& into = darkened ? content.dimmed : content.front;
        std::ranges::copy_if(own, std::back_inserter(into), [&](const Rect& box) { return !hidden(box); });
        if (view->getViewType() == ViewType::fullScr) break;
        if (!view->coversBelow()) continue;
        darkened = true;
        if (const Node* panel = view->getMainPanel()) panels.push_back(panel->getGlobalFixedBoundingBox());
    }
    return content;
}

double clearShift(const Rect& stack, double rise, const std::vector<Rect>& keepOuts, FunctionRef<Content()> content,
                  const Rect& screen) {
    // The stack, with the room `above` it, moved by `by`, crosses a box by more than the gap's width.
    const auto crosses = [&](double by, double above, const Rect& box) {
        return stack.x < box.right() && box.x < stack.right() && stack.y + by < box.top() + kKeepOutGap &&
               box.y - kKeepOutGap < stack.top() + above + by;
    };
    const auto clearOf = [&](double by, double above, const std::vector<Rect>& boxes) {
        return std::ranges::none_of(boxes, [&](const Rect& box) { return crosses(by, above, box); });
    };
    const Content shown = content();
    if (clearOf(0, rise, keepOuts) && clearOf(0, rise, shown.front) && clearOf(0, rise, shown.dimmed)) return 0;
    // A clear place has the stack just above a box, or the stack or its room just below one; the slack keeps rounding
    // from making it touch. Its own place comes first, so that it stays where it is as good as any.
    constexpr double kSlack = 0.5;
    std::vector<double> shifts{0};
    const auto addAround = [&](const Rect& box, double above) {
        shifts.push_back(box.top() + kKeepOutGap + kSlack - stack.y);
        shifts.push_back(box.y - kKeepOutGap - kSlack - stack.top() - above);
    };
    for (const Rect& box : keepOuts) addAround(box, rise);
    for (const std::vector<Rect>* boxes : {&shown.front, &shown.dimmed}) {
        for (const Rect& box : *boxes) {
            addAround(box, rise);
            addAround(box, 0);
        }
    }
    std::ranges::stable_sort(shifts, [](double a, double b) { return std::abs(a) < std::abs(b); });
    const auto fits = [&](double by) {
        return stack.y + by >= screen.y && stack.top() + by <= screen.top() && clearOf(by, rise, keepOuts);
    };
    // What the tips hide where they stand matters more than what they pass over as they fade. So the nearest place
    // where the tips hide nothing the views show and their rise nothing either, else nothing of the views in front,
    // else as little as may be; then the same where the tips hide nothing of the views in front; else the nearest
    // that only keeps out of the boxes.
    const auto crossed = [&](double by, const std::vector<Rect>& boxes) {
        return std::ranges::count_if(boxes, [&](const Rect& box) { return crosses(by, rise, box); });
    };
    enum class Rise { HidesNothing, HidesNothingInFront, HidesTheFewest };
    for (const bool dimmedToo : {true, false}) {
        for (const Rise risen : {Rise::HidesNothing, Rise::HidesNothingInFront, Rise::HidesTheFewest}) {
            std::optional<double> best;
            std::ptrdiff_t fewest = 0;
            for (const double by : shifts) {
                if (!fits(by) || !clearOf(by, 0, shown.front) || (dimmedToo && !clearOf(by, 0, shown.dimmed))) continue;
                const std::ptrdiff_t inFront = crossed(by, shown.front);
                const std::ptrdiff_t dimmed = crossed(by, shown.dimmed);
                if (risen == Rise::HidesNothing && inFront + dimmed > 0) continue;
                if (risen == Rise::HidesNothingInFront && inFront > 0) continue;
                const std::ptrdiff_t risenOver = inFront + dimmed;
                if (!best || risenOver < fewest) best = by, fewest = risenOver;
                if (risen != Rise::HidesTheFewest || fewest == 0) break;
            }
            if (best) return *best;
        }
    }
    for (const double by : shifts) {
        if (fits(by)) return by;
    }
    return 0;
}

}  // namespace toast
