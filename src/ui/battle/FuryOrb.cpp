/*
 * Hangs a water effect in each side's orb and moves it to the height that matches the side's fury.
 * initFury has to run first, since refreshFury does nothing for a side whose water is missing.
 * Each refresh tweens the water from where it stands, resizing the surface on the way, and adds or
 * removes the effects for growing and full fury.
 */
#include "ui/battle/FuryOrb.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "engine/action/Actions.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/common/Spine.h"
#include "ui/common/uiext.h"

namespace {

/// As the water's formula has it.
constexpr double kPi = 3.1415926;
constexpr std::string_view kClipImage = "battle/uires_v2/board_fabao_clip.png";
constexpr std::string_view kFullIdle = "spineFullIdle";
constexpr int kBurstZ = 3;
constexpr int kGlowZ = 2;
constexpr int kBackZ = -9999;

Ref<Spine> centredEffect(Node& parent, std::string_view name, int z, bool loop) {
    const Ref<Spine> effect = Spine::create(name, {.ani = "animation", .isLoop = loop});
    effect->setPosition(parent.getContentSize().center());
    parent.addChild(effect, z);
    Game.battleCom->setNodeScheduler(effect.get(), true);
    return effect;
}

}  // namespace

FuryOrb::FuryOrb(BattleView& view) : view_(view) {}

void FuryOrb::initFury(EBatSide side) {
    Node* orb = view_.findSideWidget(side, "_fury");
    if (!orb) return;
    Node* img = orb->find<Node>("img");
    // A second call while the water still exists changes nothing, so the effects are not stacked.
    if (!img || orbs_[side].water) return;
    const Ref<Spine> water = Spine::create("bat_fabao_water", {.ani = "animation"});
    water->setPosition(img->getContentSize().center());
    img->addChild(water);
    const Ref<Spine> top = Spine::create("bat_fabao_water_top", {.ani = "animation"});
    top->setPosition(0, img->getContentHeight() / 2);
    // As a child of the water the surface rises with it, and the tween has only its scale to set.
    water->addChild(top);
    Game.battleCom->setNodeScheduler(water.get(), true);
    view_.setWidget(BattleView::sideKey(side, "_furyWaterSpine"), *water);
    view_.setWidget(BattleView::sideKey(side, "_furyWaterTopSpine"), *top);
    Orb& state = orbs_[side];
    state.water = water.get();
    state.top = top.get();
    state.size = img->getContentSize();
    clipNode(*img, *orb, kClipImage);
    if (Node* back = orb->find<Node>("imgbg2")) back->setLocalZOrder(kBackZ);
}

void FuryOrb::refreshFury(EBatSide side) {
    Orb& state = orbs_[side];
    Node* water = state.water.get();
    Node* orb = view_.findSideWidget(side, "_fury");
    if (!water || !orb) return;
    const double p = Game.battleCom->getBattleDB().getFuryPercent(side);
    const double h = state.size.height, w = state.size.width;
    // Heights are counted from the orb's centre, positions from its lower edge. In an orb 100
    // high, new water stands at 50, which is height 0, so the first refresh starts from half full.
    const double fromY = water->getPositionY() - h / 2;
    const double toY = waterHeight(p, h);
    // Two tweens at once would both write the water's position.
    water->stopAction(state.rise);
    state.rise =
        water->runAction(act::tween(kMoveTime, fromY, toY, {water, [this, side, h, w](double y) {
                                                                Orb& moving = orbs_[side];
                                                                if (!moving.water) return;
                                                                moving.water->setPositionY(h / 2 + y);
                                                                if (moving.top)
                                                                    moving.top->setScale(surfaceScale(y, h, w));
                                                            }}));
    if (side == EBatSide::ME) {
        if (Node* anchor = view_.findWidget("Panel_guide_8")) anchor->setVisible(p >= 1);
    }
    if (p > 0) {
        if (p >= 1) {
            centredEffect(*orb, "bat_fabao_water_full", kBurstZ, false)->playAnimationOnce("animation", true);
            // The burst plays on each refresh at full fury, but the glow is added only if none is
            // there yet; its name is how it is found here and below.
            if (!orb->getChildByName(kFullIdle)) {
                const Ref<Spine> glow = centredEffect(*orb, "bat_fabao_water_full_idle", kGlowZ, true);
                glow->setName(kFullIdle);
                glow->setTag(kGlowZ);
                glow->hide();
                glow->doSthDelay({glow.get(), [glow = glow.get()] { glow->show(); }}, kFullIdleDelay);
            }
        }
        // Plays on any refresh with some fury, even if the amount has fallen.
        centredEffect(*orb, "bat_fabao_water_grow", kGlowZ, false)->playAnimationOnce("animation", true);
    }
    if (p < 1) orb->removeChildByName(kFullIdle);
}

double FuryOrb::waterHeight(double fury, double h) {
    // With h = 100, a fury of 0.25 gives 50 * (1 - 0.707), about 14.6, returned as -14.6; 0.75
    // gives +14.6. The sine is the same on both sides of one half, so the sign has to be chosen
    // separately.
    const double depth = (h / 2) * (1 - std::sin(kPi * fury));
    return fury > 0.5 ? depth : -depth;
}

double FuryOrb::surfaceScale(double y, double h, double w) {
    // A side that was never set up has a size of zero, which must not become a divisor.
    if (w <= 0) return 0;
    // With h = w = 100 and y = 30, the half chord is sqrt(2500 - 900) = 40 and the scale 0.8. The
    // max keeps a height just past the rim from giving the root of a negative number.
    return 2 * std::sqrt(std::max(0.0, h * h / 4 - y * y)) / w;
}
