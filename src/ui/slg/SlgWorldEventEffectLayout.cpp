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
    if (label) label->setOpacity(255 * leaving * shown.value_or(1));
}

void SlgWorldEventEffectLayout::notify(Topic topic, const EventData& data) {
    if (topic != Topic(GlobalEvent::SLG_CAVE_HURTED)) return;
    const auto* hurt = data.find<SlgCaveHurtedEffect>();
    if (!hurt || !hurt->node) return;
    const Ref<Node> label = hurt->node;
    const Vec2 start = hurt->pos.value_or(label->getWorldPosition());
    label->removeFromParent(false);
    label->setPosition(layerNode().convertToNodeSpace(start));
    layerNode().addChild(label);
    // Its box at full size, and its rise, on the screen.
    label->setScale(1);
    const double rise = (layerNode().convertToWorldSpace({0, kRise}) - layerNode().convertToWorldSpace({})).y;
    if (const double drop = dropBelow(label->getGlobalFixedBoundingBox(), rise, cover_); drop > 0)
        label->setPosition(layerNode().convertToNodeSpace(start - Vec2{0, drop}));
    label->setScale(kStartScale);
    // The rise's fade and the cover's multiply, so that the number fades out as it leaves wherever it lies.
    const auto rising = rising_.emplace_back(std::make_shared<Rising>(Rising{.label = label}));
    const auto leave = [rising](double left) {
        rising->leaving = left;
        rising->show();
    };
    label->runSeq(
        {act::scaleTo(0.05, 1.4), act::scaleTo(0.01, 0.8), act::scaleTo(0.01, 1.2), act::scaleTo(0.01, 1),
         ActionEx::createShake({.range = kShakeRange, .dir = Dir::horizontal}), act::delay(kHold),
         act::spawn({act::moveBy(kRiseSeconds, {0, kRise}), act::tween(kRiseSeconds, 1, 0, {label.get(), leave})}),
         act::removeSelf()});
}

double SlgWorldEventEffectLayout::dropBelow(const Rect& box, double rise, const std::vector<Rect>& cover) {
    // Each drop may bring the rise under a lower box of the cover, as under the HUD's row of entries and then its
    // column beside the map; a box is passed once.
    double drop = 0;
    for (size_t passes = 0; passes <= cover.size(); ++passes) {
        const Rect path{box.x, box.y - drop, box.width, box.height + std::max(0.0, rise)};
        double lowest = drop;
        for (const Rect& part : cover) {
            const Rect crossed = path.intersection(part);
            if (crossed.width > CoverFade::kSliver && crossed.height > CoverFade::kSliver)
                lowest = std::max(lowest, path.top() + drop - part.y + CoverFade::kSliver);
        }
        if (lowest == drop) break;
        drop = lowest;
    }
    // What would carry the number far from its land leaves it where it is, to fade under the cover.
    return drop <= box.height + 3 * std::max(0.0, rise) ? drop : 0;
}

void SlgWorldEventEffectLayout::keepClearOf(const CoverFade& fade, double dt) {
    cover_ = fade.boxes();
    std::erase_if(rising_,
                  [](const std::shared_ptr<Rising>& rising) { return !rising->label || !rising->label->getParent(); });
    const double step = dt / CoverFade::kFade;
    for (const std::shared_ptr<Rising>& rising : rising_) {
        Node& label = *rising->label;
        const bool clear = !fade.isCovered(label.getGlobalFixedBoundingBox());
        const double target = clear ? 1 : 0;
        rising->shown =
            !rising->shown || !label.canSeen() ? target : std::clamp(*rising->shown + (clear ? step : -step), 0.0, 1.0);
        rising->show();
    }
}
