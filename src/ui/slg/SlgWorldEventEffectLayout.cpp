#include "ui/slg/SlgWorldEventEffectLayout.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "lib/ActionEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/CoverFade.h"

namespace {
constexpr int kShakeRange = 2;
}  // namespace

SlgWorldEventEffectLayout::SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel,
                                                     Node& layerNode)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {}

void SlgWorldEventEffectLayout::Rising::show() const {
    if (label) label->setOpacity(255 * leaving * shown);
}

void SlgWorldEventEffectLayout::notify(Topic topic, const EventData& data) {
    if (topic != Topic(GlobalEvent::SLG_CAVE_HURTED)) return;
    const auto* hurt = data.find<SlgCaveHurtedEffect>();
    if (!hurt || !hurt->node) return;
    const Ref<Node> label = hurt->node;
    const Vec2 start = hurt->pos.value_or(label->getWorldPosition());
    label->removeFromParent(false);
    label->setPosition(layerNode().convertToNodeSpace(start));
    label->setScale(kStartScale);
    layerNode().addChild(label);
    // The rise's fade and the cover's multiply, so that the number fades out as it leaves wherever it lies.
    const auto rising = rising_.emplace_back(std::make_shared<Rising>(Rising{.label = label}));
    const auto leave = [rising](double left) {
        rising->leaving = left;
        rising->show();
    };
    label->runSeq({act::scaleTo(0.05, 1.4), act::scaleTo(0.01, 0.8), act::scaleTo(0.01, 1.2), act::scaleTo(0.01, 1),
                   ActionEx::createShake({.range = kShakeRange, .dir = Dir::horizontal}), act::delay(kHold),
                   act::spawn({act::moveBy(kRiseSeconds, {0, kRise}), act::tween(kRiseSeconds, 1, 0, {label.get(), leave})}),
                   act::removeSelf()});
}

void SlgWorldEventEffectLayout::keepClearOf(const CoverFade& fade, double dt) {
    std::erase_if(rising_, [](const std::shared_ptr<Rising>& rising) {
        return !rising->label || !rising->label->getParent();
    });
    const double step = dt / CoverFade::kFade;
    for (const std::shared_ptr<Rising>& rising : rising_) {
        Node& label = *rising->label;
        const bool clear = !fade.isCovered(label.getGlobalFixedBoundingBox());
        rising->shown = !label.canSeen() ? (clear ? 1 : 0)
                                         : std::clamp(rising->shown + (clear ? step : -step), 0.0, 1.0);
        rising->show();
    }
}
