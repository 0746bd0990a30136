#include "ui/slg/SlgWorldEventEffectLayout.h"

#include "engine/action/Actions.h"
#include "lib/ActionEx.h"
#include "types/GlobalEvent.h"

namespace {
constexpr int kShakeRange = 2;
}  // namespace

SlgWorldEventEffectLayout::SlgWorldEventEffectLayout(SLG_MAP_BASE_ORDER order, Size layoutSize, Node& mapPanel,
                                                     Node& layerNode)
    : SlgBaseLayout(order, layoutSize, mapPanel, layerNode) {}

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
    label->runSeq({act::scaleTo(0.05, 1.4), act::scaleTo(0.01, 0.8), act::scaleTo(0.01, 1.2), act::scaleTo(0.01, 1),
                   ActionEx::createShake({.range = kShakeRange, .dir = Dir::horizontal}), act::delay(kHold),
                   act::spawn({act::moveBy(kRiseSeconds, {0, kRise}), act::fadeOut(kRiseSeconds)}), act::removeSelf()});
}
