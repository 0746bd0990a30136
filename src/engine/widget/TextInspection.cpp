// What a player would read on the screen.
#include "engine/scene/Director.h"
#include "engine/text/ShowsText.h"
#include "engine/widget/RichText.h"
#include "engine/widget/ScrollView.h"

namespace {

/// A line's box has air around its characters.
constexpr double kToleranceX = 1;
constexpr double kToleranceY = 4;

}  // namespace

std::string visibleText(const Node& node) {
    if (!node.isVisible()) return "";
    if (const auto* rich = dynamic_cast<const RichText*>(&node)) return rich->getVisibleText();

    const auto* own = dynamic_cast<const ShowsText*>(&node);
    std::string text = own ? own->getVisibleText() : "";
    // A text that shows markup through a child keeps a blank for itself.
    if (text == " " && !node.getChildren().empty()) text.clear();
    for (const Ref<Node>& child : node.getChildren()) text += visibleText(*child);
    return text;
}

bool isTextClipped(const Node& node) {
    const auto* text = dynamic_cast<const ShowsText*>(&node);
    if (!text || text->getVisibleText().empty()) return false;

    const Rect bounds = node.getNodeToWorldTransform().bounds(text->getTextBounds());
    // A text that scrolls, or that an action carries through a window (a marquee, a barrage, a sliding notice), is
    // meant to be partly hidden on its way.
    bool scrollsX = false, scrollsY = false, slides = node.isBeingMoved();
    const auto leaves = [&](const Rect& clip) {
        if (slides) return false;
        return (!scrollsX && (bounds.x < clip.x - kToleranceX || bounds.right() > clip.right() + kToleranceX)) ||
               (!scrollsY && (bounds.y < clip.y - kToleranceY || bounds.top() > clip.top() + kToleranceY));
    };
    for (const Node* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (const auto* view = dynamic_cast<const ScrollView*>(ancestor)) {
            scrollsX |= view->getDirection() != Dir::vertical;
            scrollsY |= view->getDirection() != Dir::horizontal;
        }
        scrollsX |= ancestor->isPannedX();
        scrollsY |= ancestor->isPannedY();
        if (ancestor->isClippingEnabled() && leaves(ancestor->getGlobalFixedBoundingBox())) return true;
        slides |= ancestor->isBeingMoved();
    }
    const Size screen = director().getVisibleSize();
    return leaves({0, 0, screen.width, screen.height});
}
