/*
 * Turns touches into one of the positions 0 to `lastPosition_` and draws the track, fill and knob
 * from it. `setParam` maps positions to values in steps from `min` to `max`. A touch changes
 * `position_` and calls `handler_`; `value_`, the label and the arrows follow in `setValue`.
 */
#include "engine/widget/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawState.h"
#include "engine/widget/Text.h"

namespace {
/// Tracks are thin, so a finger counts that far above and below their middle.
constexpr double kReach = 24;
}  // namespace

Slider::Slider() {
    setTouchEnabled(true);
    setPropagateTouchEvents(false);
}

void Slider::setPercent(int64_t position) {
    position_ = std::clamp<int64_t>(position, 0, lastPosition_);
}

void Slider::setMaxPercent(int64_t lastPosition) {
    // A range of 0 is allowed: it leaves the single position 0, which `knobBox` handles without
    // dividing.
    lastPosition_ = std::max<int64_t>(lastPosition, 0);
    setPercent(position_);
}

Slider& Slider::onEvent(Callback<void(Slider&)> handler) {
    handler_ = handler;
    return *this;
}

void Slider::setParam(const SliderParams& params) {
    params_ = params;
    params_.step = std::max<int64_t>(params.step, 1);
    // Rounds up, so that a last, shorter step reaches `max`: 0 to 10 in steps of 4 gives positions
    // 0 to 3, with the values 0, 4, 8 and 10. The range must be set before the position, which is
    // clamped to it.
    setMaxPercent((params_.max - params_.min + params_.step - 1) / params_.step);
    setPercent(params_.origin);
    previousValue_ = value_ = valueAtPosition();
}

int64_t Slider::valueAtPosition() const {
    // The inner maximum makes the value stay at `min` if `max` lies below it.
    return std::min(params_.min + position_ * params_.step, std::max(params_.min, params_.max));
}

void Slider::setValue(int64_t position, bool notify) {
    setPercent(position);
    // The position must be set first, since the new value is derived from it; the old value moves
    // to `previousValue_`.
    previousValue_ = std::exchange(value_, valueAtPosition());
    if (auto* label = dynamic_cast<Text*>(getChildByName("txt"))) {
        if (showFraction_ && label->getChildByName("txtNumerator")) {
            showFraction_(*label, value_, params_.max);
        } else {
            label->setString(std::to_string(value_));
        }
    }
    enableArrows(value_ > params_.min, value_ < params_.max);
    if (notify) params_.callback(*this);
}

int64_t Slider::getStep(bool up) const {
    // Near an end the step shrinks to the room left: from 8 with a `max` of 10 and a step of 4,
    // going up gives 2.
    return std::min(up ? params_.max - value_ : value_ - params_.min, params_.step);
}

void Slider::changeEnabled(bool enabled) {
    setEnabled(enabled);
    enableArrows(enabled, enabled);
}

void Slider::enableArrows(bool left, bool right) {
    if (auto* arrow = dynamic_cast<Widget*>(getChildByName("btnL"))) arrow->changeEnabled(left);
    if (auto* arrow = dynamic_cast<Widget*>(getChildByName("btnR"))) arrow->changeEnabled(right);
}

// The knob's centre runs over the full width, so at both ends half of it lies outside the box;
// `hitTest` therefore checks the knob separately.
Rect Slider::knobBox() const {
    const Size size = knob_.getSize();
    const double x = lastPosition_ > 0 ? getContentWidth() * double(position_) / double(lastPosition_) : 0;
    return {x - size.width / 2, (getContentHeight() - size.height) / 2, size.width, size.height};
}

bool Slider::hitTest(Vec2 worldPoint) const {
    const Vec2 point = convertToNodeSpace(worldPoint);
    const Rect band{0, getContentHeight() / 2 - kReach, getContentWidth(), 2 * kReach};
    return Widget::hitTest(worldPoint) || band.contains(point) || knobBox().contains(point);
}

void Slider::onTouchEvent(const Touch& touch, TouchType type) {
    if ((type != TouchType::began && type != TouchType::moved) || getContentWidth() <= 0 || !isEnabled()) return;
    const double fraction = std::clamp(convertToNodeSpace(touch.location).x / getContentWidth(), 0.0, 1.0);
    // Rounds to the nearest position: at x 70 of 200 with a last position of 4, 1.4 becomes 1.
    const int64_t position = std::llround(fraction * double(lastPosition_));
    // The handler runs when the position changes, not on moves within the same one, and already
    // sees the new position.
    if (std::exchange(position_, position) != position) handler_(*this);
}

void Slider::draw(Renderer& renderer, const DrawState& state) {
    DrawState own = state;
    own.gray |= !isEnabled();
    const Rect knob = knobBox();
    skin().draw(renderer, own, box());
    // The fill ends under the middle of the knob.
    if (getContentWidth() > 0) fill_.drawPart(renderer, own, box(), {0, 0, knob.center().x / getContentWidth(), 1});
    knob_.draw(renderer, own, knob, isHighlighted() ? TouchHighLight::Normal_HL : 0);
}

Ref<Node> Slider::cloneSelf() const {
    const Ref<Slider> copy = make<Slider>();
    copySkinOnto(*copy);
    copy->fill_ = fill_;
    copy->knob_ = knob_;
    copy->lastPosition_ = lastPosition_;
    copy->position_ = position_;
    return copy;
}
