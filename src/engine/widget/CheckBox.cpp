/*
 * Keeps a selected state that taps turn over, and draws the background and cross to match.
 * `onTouchEvent` notes whether the finger moved, and `onTapped` uses that to ignore the tap if
 * asked to. What follows depends on the handler: with one, only the state changes before the call;
 * without one, `showFocus` also updates the children.
 */
#include "engine/widget/CheckBox.h"

#include "engine/render/DrawState.h"

namespace {

/// A finger never rests quite still; less than this is no move.
constexpr double kMoveTolerance = 6;

// Swaps the two only if both exist. A plain child alone stays visible in either state, and a
// focused child alone is left as it is.
void showOneOf(Node* plain, Node* focused, bool selected) {
    if (plain) plain->setVisible(!selected || !focused);
    if (plain && focused) focused->setVisible(selected);
}

}  // namespace

CheckBox::CheckBox(std::string_view background, std::string_view cross) {
    setTouchEnabled(true);
    loadTextureBackGround(background);
    loadTextureFrontCross(cross);
}

void CheckBox::showFocus(bool selected) {
    selected_ = selected;
    // Worked out only here, so `setSelected` or `setAutoHideBg` alone does not change whether the
    // background shows.
    backgroundHidden_ = autoHidesBackground_ && selected;
    Node* image = getChildByName("img");
    showOneOf(getChildByName("txt"), getChildByName("txtFocus"), selected);
    showOneOf(image ? image : getChildByName("imgUnFocus"), getChildByName("imgFocus"), selected);
    for (const std::string_view name : {"imgSelected", "select"}) {
        if (Node* child = getChildByName(name)) child->setVisible(selected);
    }
    if (Node* child = getChildByName("imgUnSelected")) child->setVisible(!selected);
}

void CheckBox::setTitleString(std::string_view text) {
    for (const std::string_view name : {"txt", "txtFocus"}) {
        if (auto* label = dynamic_cast<Widget*>(getChildByName(name))) label->setContent(text);
    }
}

bool CheckBox::hitTest(Vec2 worldPoint) const {
    const Node* label = getChildByName("txt");
    // The area of "txt" counts even while "txtFocus" is shown in its place.
    return Widget::hitTest(worldPoint) || (label && label->getGlobalFixedBoundingBox().contains(worldPoint));
}

void CheckBox::onTouchEvent(const Touch& touch, TouchType type) {
    // A new touch clears the mark. After that it sticks, so a finger that strays and comes back
    // has still moved.
    touchMoved_ = type != TouchType::began && (touchMoved_ || touch.travel().length() > kMoveTolerance);
}

void CheckBox::onTapped() {
    if (touchMoved_ && interceptsMoves_) return;
    if (!handler_) return showFocus(!selected_);
    // The state changes before the call, so the handler sees the new value in `isSelected`. The
    // children follow only if it calls `showFocus`.
    selected_ = !selected_;
    handler_(*this, selected_);
}

void CheckBox::draw(Renderer& renderer, const DrawState& state) {
    DrawState own = state;
    own.gray |= !isEnabled();
    // Without a selected background, the normal one serves both states.
    const Skin& background = selected_ && selectedBackground_ ? selectedBackground_ : skin();
    if (!backgroundHidden_) background.draw(renderer, own, box(), isHighlighted() ? getBright() : 0);
    if (selected_) cross_.draw(renderer, own, box());
}

Ref<Node> CheckBox::cloneSelf() const {
    // The handler is not copied, so a copy's taps go through `showFocus` until it gets its own.
    const Ref<CheckBox> copy = make<CheckBox>();
    copySkinOnto(*copy);
    copy->selectedBackground_ = selectedBackground_;
    copy->cross_ = cross_;
    copy->selected_ = selected_;
    copy->autoHidesBackground_ = autoHidesBackground_;
    copy->backgroundHidden_ = backgroundHidden_;
    copy->interceptsMoves_ = interceptsMoves_;
    return copy;
}
