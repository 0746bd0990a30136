/*
 * Draws a pressable picture and keeps its title and state-dependent children in step with it. A
 * title goes to a label child found by name, or else to a title of the button's own, made on
 * demand. A change of state starts `animate`, which moves `press_` towards its goal; `visit` turns
 * that into a zoom of the button with its children, while `draw` picks the picture for the state.
 */
#include "engine/widget/Button.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/layout/Flow.h"
#include "engine/layout/Placement.h"
#include "engine/render/DrawState.h"
#include "engine/widget/Text.h"

namespace {

constexpr std::string_view kTitleName = "__title";
constexpr double kTitleFontSize = 24;
constexpr double kPressSeconds = 0.06;
constexpr double kDefaultZoom = -0.05;

/// Scales by the factor and turns clockwise, leaving `centre` where it is.
Affine around(Vec2 centre, double factor, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians) * factor, sine = std::sin(radians) * factor;
    // Read from the right: the centre moves to the origin, the scaling and turning happen there,
    // and then it moves back.
    return Affine{cosine, -sine, sine, cosine, centre.x, centre.y} * Affine{1, 0, 0, 1, -centre.x, -centre.y};
}

// Null both when there is no such child and when it is not a `Text`.
Text* childLabel(const Node& button, std::string_view name) {
    return dynamic_cast<Text*>(button.getChildByName(name));
}

}  // namespace

Button::Button(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled);
}

void Button::loadTextures(std::string_view normal, std::string_view pressed, std::string_view disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

Text& Button::getTitleLabel() {
    if (Text* title = childLabel(*this, kTitleName)) return *title;
    auto& title = emplace<Text>("", kTitleFontSize);
    title.setName(kTitleName);
    // A button whose style brings a label letters its title in the same way, so that a title set by code reads as
    // one set in the layout.
    if (const Text* styled = findLabel()) title.setStyle(styled->getStyle());
    title.addComponent<Placement>();
    // The new title has its `Placement` only now, so the layout is run once more to put it in
    // place.
    Flow::of(*this).update();
    return title;
}

void Button::setTitleText(std::string_view text) {
    // Clearing a title that was never made must not create one.
    if (!text.empty() || getChildByName(kTitleName)) getTitleLabel().setString(text);
}

std::string Button::getTitleText() const {
    const Text* title = childLabel(*this, kTitleName);
    return title ? title->getString() : "";
}

// The order of the names decides when several labels exist. The button's own title is not among
// them, so `getTitleLabel` can copy a style from here without finding itself.
Text* Button::findLabel() const {
    for (const std::string_view name : {"txt_btnAdd", "txt", "labBtnName", "txtEnable", "txtUnable"}) {
        if (Text* label = childLabel(*this, name)) return label;
    }
    return nullptr;
}

void Button::setTitleString(std::string_view text) {
    Text* label = findLabel();
    if (!label) return setTitleText(text);
    label->setString(text);
    // Both state labels get the text, so it stays right when `changeEnabled` swaps them.
    for (const std::string_view name : {"txtEnable", "txtUnable"}) {
        if (Text* other = childLabel(*this, name)) other->setString(text);
    }
    // Empties the button's own title, if it has one, so that two texts do not show at once.
    setTitleText("");
}

std::string Button::getTitleString() const {
    const Text* label = findLabel();
    return label ? label->getString() : getTitleText();
}

void Button::loadTitleRes(std::string_view path) {
    if (auto* icon = dynamic_cast<Widget*>(getChildByName("img"))) icon->setContent(path);
}

void Button::changeEnabled(bool enabled) {
    setEnabled(enabled);
    Node* unable = getChildByName("txtUnable");
    if (unable) unable->setVisible(!enabled);
    if (Node* label = getChildByName("txtEnable")) label->setVisible(enabled);
    if (Node* label = getChildByName("txt")) {
        // With a "txtUnable" to take its place, "txt" hides while disabled; without one it stays
        // and turns grey instead.
        label->setVisible(enabled || !unable);
        if (!unable) label->setGray(!enabled);
    }
    for (const std::string_view name : {std::string_view("img"), kTitleName}) {
        if (Node* child = getChildByName(name)) child->setGray(!enabled);
    }
}

void Button::animate(double dt) {
    const bool down = isHighlighted() && isEnabled();
    // `dt` counts as a share of the press time: a frame of 0.015 s moves a quarter of the way. A
    // release halfway turns back from where the press had got to.
    press_ = std::clamp(press_ + (down ? dt : -dt) / kPressSeconds, 0.0, 1.0);
    // The clamp yields exactly 0 or 1 at the ends, so this comparison reliably stops the
    // animation.
    setAnimating(press_ != (down ? 1 : 0));
}

// The zoom is only drawn: the node's own scale, and with it the area that takes the touch, stay as they are.
void Button::visit(Renderer& renderer, const DrawState& parentState) {
    // A zoom that was set applies even with a pressed picture; the default applies only without
    // one. Fully pressed at -0.05, a button 100 wide is drawn 95 wide.
    const double zoom = press_ * zoom_.value_or(pressed_ ? 0 : kDefaultZoom);
    if (zoom == 0) return Widget::visit(renderer, parentState);
    // The bounding box is in the parent's space, so the zoom joins the parent's state, and the
    // children shrink along with the button.
    Widget::visit(renderer, parentState.transformed(around(getBoundingBox().center(), 1 + zoom, 0)));
}

void Button::draw(Renderer& renderer, const DrawState& state) {
    // The turn goes into a state used only for the pictures, so the children stay upright.
    DrawState own = imageRotation_ == 0 ? state : state.transformed(around(box().center(), 1, imageRotation_));
    if (!isEnabled()) {
        // Grey stands in for a missing disabled picture; grey already set from above is kept in
        // either case.
        own.gray |= !disabled_;
        return (disabled_ ? disabled_ : skin()).draw(renderer, own, box());
    }
    if (!isHighlighted()) return skin().draw(renderer, own, box());
    (pressed_ ? pressed_ : skin()).draw(renderer, own, box(), getBright());
}

Ref<Node> Button::cloneSelf() const {
    // `press_` is not copied, so a copy starts at rest. A new setting has to be added here to
    // survive cloning.
    const Ref<Button> copy = make<Button>();
    copySkinOnto(*copy);
    copy->pressed_ = pressed_;
    copy->disabled_ = disabled_;
    copy->zoom_ = zoom_;
    copy->imageRotation_ = imageRotation_;
    return copy;
}
