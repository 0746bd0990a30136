#include "util/effect_utils/effects/NodeAction.h"

#include <cmath>
#include <numbers>

#include "engine/action/Actions.h"
#include "lib/ActionEx.h"
#include "ui/common/display.h"
#include "util/common_util.h"

namespace {

using Steps = std::vector<Ref<Action>>;

constexpr double kFoldSeconds = 0.3;
constexpr double kSilentFoldSeconds = 0.2;
constexpr double kPackedScale = 0.01;
constexpr double kFarScale = 0.42;
constexpr Shake kShake{.count = 3, .range = 2, .dur = 0.1};
constexpr Shake kSidewaysShake{.count = 10, .range = 9, .dur = 0.4};

template <class Param>
const Param& required(const CannedAction& canned) {
    const Param* param = std::get_if<Param>(&canned.param);
    if (!param) fail("node action %d lacks its parameter", int(canned.type));
    return *param;
}

template <class Param>
Param paramOr(const CannedAction& canned, Param fallback) {
    return std::holds_alternative<std::monostate>(canned.param) ? fallback : required<Param>(canned);
}

Shake shakeOf(const CannedAction& canned, const Shake& defaults) {
    const ShakeParam param = paramOr(canned, ShakeParam{});
    return {param.count.value_or(defaults.count), param.range.value_or(defaults.range),
            param.dur.value_or(defaults.dur), param.dir};
}

/// Each swing is a random part of its amplitude, and takes that part of its time.
Ref<Action> shakeSideways(const Shake& shake) {
    const double shares = shake.count * (shake.count + 1.0);
    Steps steps;
    for (int size = shake.count; size >= 1; --size) {
        const double part = size * std::sin(common_util::rand(0, 2 * std::numbers::pi));
        const Vec2 swing{shake.range * part / shake.count, 0};
        for (const Vec2 move : {swing, -swing}) steps.push_back(act::moveBy(shake.dur * std::abs(part) / shares, move));
    }
    return act::sequence(std::move(steps));
}

Ref<Action> fade(Node& node, double from, double to, double seconds) {
    node.setOpacity(from);
    return act::fadeTo(seconds, to);
}

Ref<Action> scaleInTurn(const Node& node, const std::vector<ScaleStep>& scales) {
    Steps steps;
    for (const auto [seconds, factor] : scales) {
        steps.push_back(act::scaleTo(seconds, node.getScaleX() * factor, node.getScaleY() * factor));
    }
    return act::sequence(std::move(steps));
}

Ref<Action> moveInTurn(const std::vector<MoveStep>& moves) {
    Steps steps;
    for (const MoveStep& move : moves) steps.push_back(act::moveTo(move.dur, move.pos));
    return act::sequence(std::move(steps));
}

Ref<Action> wobble(Node& node, double seconds) {
    const double beat = seconds / 4;
    node.setScale(0.5);
    return act::sequence(
        {act::scaleTo(beat, 1), act::scaleTo(beat, 1.1, 0.9), act::scaleTo(beat, 0.95, 1.05), act::scaleTo(beat, 1)});
}

Ref<Action> flyFar(const MoveStep& flight) {
    return act::spawn({act::scaleTo(flight.dur, kFarScale), act::moveTo(flight.dur, flight.pos)});
}

Ref<Action> unfold(Node& node, double seconds, Easing easing) {
    node.show();
    if (seconds <= 0) node.setScale(1);
    return act::scaleTo(seconds, 1, easing);
}

Ref<Action> foldEvenly(double seconds) {
    return act::sequence({act::scaleTo(seconds, 1, kPackedScale), act::hide()});
}

Ref<Action> bob(AfloatParam times) {
    constexpr Vec2 kRise{0, 50};
    constexpr Easing kEasing = ease::in(0.9);
    return act::repeatForever(
        act::sequence({act::moveBy(times.t1, kRise, kEasing), act::moveBy(times.t2, -kRise, kEasing)}));
}

Ref<Action> popUp(Node& node) {
    node.setScale(0.1);
    return act::sequence({act::scaleTo(0.16, 1.2), act::scaleTo(0.08, 1)});
}

}  // namespace

void NodeAction::execute() {
    Steps steps;
    for (const CannedAction& canned : args<ActionChain>().actions) steps.push_back(build(canned));
    steps.push_back(act::call({this, [this] { end(); }}));
    node().runSeq(std::move(steps));
}

Ref<Action> NodeAction::build(const CannedAction& canned) {
    switch (canned.type) {
        case ActionType::FadeIn: return fade(node(), 0, 255, required<double>(canned));
        case ActionType::FadeOut: return fade(node(), 255, 0, required<double>(canned));
        case ActionType::MoveToCentre: return act::moveTo(required<double>(canned), display::center());
        case ActionType::ScaleSeq: return scaleInTurn(node(), required<std::vector<ScaleStep>>(canned));
        case ActionType::Elastic: return wobble(node(), required<double>(canned));
        case ActionType::Shake: return ActionEx::createShake(shakeOf(canned, kShake));
        case ActionType::MoveToSeq: return moveInTurn(required<std::vector<MoveStep>>(canned));
        case ActionType::Ripple: return scaleInTurn(node(), {{0.09, 1.12}, {0.05, 1}});
        case ActionType::FlyFar: return flyFar(required<MoveStep>(canned));
        case ActionType::Remove: return act::call({&node(), [kept = Ref<NodeAction>(this)] { kept->removeNode(); }});
        case ActionType::Open: return unfold(node(), paramOr(canned, kFoldSeconds), ease::backOut);
        case ActionType::Pack: return act::pack(paramOr(canned, kFoldSeconds));
        case ActionType::OpenSilent: return unfold(node(), paramOr(canned, kSilentFoldSeconds), ease::linear);
        case ActionType::PackSilent: return foldEvenly(paramOr(canned, kSilentFoldSeconds));
        case ActionType::Afloat: return bob(paramOr(canned, AfloatParam{}));
        case ActionType::Shake_LR: return shakeSideways(shakeOf(canned, kSidewaysShake));
        case ActionType::UIShow: return popUp(node());
    }
    return nullptr;
}

// Removal stops the node's actions, the chain's own last step among them.
void NodeAction::removeNode() {
    node().removeFromParent();
    end();
}
