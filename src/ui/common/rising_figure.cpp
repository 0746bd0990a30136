/*
 * Copies a counter's text into a clipping child of that counter and lets the copy drift up and
 * fade. The window is looked up by name on each call and resized to the counter, so figures in
 * quick succession share it. The model itself is left unchanged.
 */
#include "ui/common/rising_figure.h"

#include "engine/widget/Text.h"

namespace {

constexpr const char* kWindow = "panGained";
/// Above whatever else the counter shows.
constexpr int kWindowZ = 10;

Node& windowOf(Node& counter) {
    Node* window = counter.find(kWindow);
    // A match deeper down is refused, since its place and size belong to another node.
    if (!window || window->getParent() != &counter) {
        window = &counter.emplace<Node>();
        window->setName(kWindow);
        window->setLocalZOrder(kWindowZ);
        window->setAnchorPoint({0, 0});
        window->setPosition({0, 0});
        window->setClippingEnabled(true);
    }
    window->setContentSize(counter.getContentSize());
    return *window;
}

}  // namespace

Text& riseWithin(Node& counter, const Text& model, const RisingFigure& figure) {
    Node& window = windowOf(counter);
    Text& number = window.add(model.deepClone<Text>());
    if (!figure.name.empty()) number.setName(figure.name);
    number.setVisible(true);
    number.setString(figure.text);
    number.setTextColor(figure.colour);
    const Vec2 from = model.getParent() ? model.getParent()->convertToWorldSpace(model.getPosition()) : Vec2{};
    number.setPosition(window.convertToNodeSpace(from) + Vec2{0, figure.lift});
    Hover rise = figure.rise;
    // The start is already set on the number, so a caller's x and y are dropped.
    rise.x = rise.y = std::nullopt;
    ActionEx::moveUpAndFadeOut(number, rise);
    return number;
}
