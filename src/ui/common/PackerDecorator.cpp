/*
 * Folds and unfolds the items of a button's panel at each click, turning the button's image along.
 * Each item's resting place is kept in its extra data, as are its visibility and the panel's
 * "lock" flag.
 */
#include "ui/common/PackerDecorator.h"

#include "engine/action/Actions.h"
#include "engine/widget/AlignDecorator.h"
#include "engine/widget/Button.h"
#include "lib/ActionEx.h"
#include "ui/common/clicks.h"

namespace {

constexpr double kBusySeconds = 0.7;
constexpr double kFoldTurnSeconds = 0.53;
constexpr double kTurn = 225;
constexpr double kFadeSeconds = 0.1;
constexpr double kSlideSeconds = 0.25;
constexpr Easing kSlide = ease::out(0.6);

// The place is stored at first use. The menu starts unfolded, so the first fold records it before
// the item moves; later the item may be anywhere on its way.
Vec2 restingPlaceOf(Node& item) {
    if (item.getExData(AlignDecorator::kNormalPos).isNil()) {
        item.setExData(AlignDecorator::kNormalPos, Value::list({item.getPositionX(), item.getPositionY()}));
    }
    const Value& place = item.getExData(AlignDecorator::kNormalPos);
    return {place[0].asReal(), place[1].asReal()};
}

void unfold(Node& item, int number) {
    const Shake landing{.count = 3, .range = 5 + 0.3 * number, .dur = 0.4, .dir = Dir::vertical, .rate = 0.3};
    item.runSeq({act::show(), act::fadeIn(kFadeSeconds),
                 act::moveTo(kSlideSeconds + 0.05 * number, restingPlaceOf(item), kSlide),
                 ActionEx::createShake(landing)});
}

void fold(Node& item, double top) {
    item.runSeq(
        {act::moveTo(kSlideSeconds, {restingPlaceOf(item).x, top}, kSlide), act::fadeOut(kFadeSeconds), act::hide()});
}

}  // namespace

PackerDecorator::PackerDecorator(Node& button) : Component(button) {
    button.as<Button>().setSwallowTouches(true);
    bindClickFunc(button, {this, &PackerDecorator::onClicked});
}

void PackerDecorator::onClicked() {
    Node& panel = node().at("panel");
    open_ = !open_;
    int number = 0;
    for (const Ref<Node>& item : panel.getChildren()) {
        // An item without the flag counts as visible; a skipped one takes no number.
        if (!item->getExData(AlignDecorator::kVisible).asBool(true)) continue;
        item->stopAllActions();
        open_ ? unfold(*item, ++number) : fold(*item, panel.getContentHeight() + 5);
    }
    turnHandle(open_ ? kTurn : -kTurn, open_ ? kBusySeconds : kFoldTurnSeconds);
    // Lasts as long as the longer turn. turnHandle() starts from the present angle, so a click
    // halfway through would leave the image askew.
    delayButtonTouch(node().as<Button>(), kBusySeconds);
    // The lock is released only after unfolding; a folded panel keeps it.
    panel.setExData("lock", true);
    if (open_) panel.doSthDelay({&panel, [&panel] { panel.setExData("lock", false); }}, kBusySeconds);
}

void PackerDecorator::turnHandle(double degrees, double seconds) {
    auto& button = node().as<Button>();
    const double from = button.getImageRotation();
    button.runAction(act::tween(seconds, from, from + degrees, {&button, &Button::setImageRotation}));
}
