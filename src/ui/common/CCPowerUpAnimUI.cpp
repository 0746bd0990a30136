/*
 * Shows a power change on a banner that removes itself after 1.8 seconds. A call while it is still
 * up restarts that time with the new figures, but the light plays only when the banner enters the
 * scene.
 */
#include "ui/common/CCPowerUpAnimUI.h"

#include "Game.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/widget/AlignDecorator.h"
#include "engine/widget/Text.h"
#include "ui/common/Spine.h"
#include "ui/common/layouts.h"
#include "util/sound_util.h"

namespace {

constexpr std::string_view kLightName = "spineAddonLight";
constexpr int kLightZOrder = 999;
constexpr double kSlide = 10;

}  // namespace

CCPowerUpAnimUI::CCPowerUpAnimUI() {
    setName("CCPowerUpAnimUI");
    addChild(createLayoutNode("ui/msgTips/CCPowerUpAnimUI"));
    glow_ = at("panPowerAnim").add(Spine::create("hudpower", {.ani = "animation"}));
    glow_->fixParentCenterPos();
}

void CCPowerUpAnimUI::playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE kind, int64_t previousPower, int64_t newPower) {
    if (!isRunning()) {
        removeFromParent();
        Game.addLayer(*this);
        playLight();
    }
    glow_->changeAnimation(kind == E_CUSTOM_POWER_UP_TYPE::TALISMAN ? "animation2" : "animation3", true);
    common_util::playSoundByConfig("hero_star_up");
    // The subtraction saturates, so extreme values stop at the limit of int64_t and do not
    // overflow.
    showChange(newPower, saturatingSub(newPower, previousPower));

    Node& banner = at("panAnim");
    // A fade from an earlier call may be under way. It would remove the banner too soon, and it
    // may have lowered the opacity that is restored below.
    banner.stopAllActions();
    banner.show();
    banner.setOpacity(255);
    banner.runSeq({act::delay(1), act::fadeOut(0.8), act::on(*this, act::removeSelf())});
}

void CCPowerUpAnimUI::playLight() {
    if (auto* light = find<Spine>(kLightName)) return light->changeAnimation("animation");
    Node& banner = at("panAnim");
    auto& light = banner.add(Spine::create("powerUpLight", {.ani = "animation", .isLoop = false}), kLightZOrder);
    light.setName(kLightName);
    light.setPosition(banner.getContentWidth() / 3, banner.getContentHeight() / 3);
}

void CCPowerUpAnimUI::showChange(int64_t newPower, int64_t change) {
    auto& gain = at<Text>("txtAdd");
    auto& loss = at<Text>("txtSub");
    at<Text>("txt").setString(std::to_string(newPower));
    gain.setString("+" + std::to_string(change));
    loss.setString(std::to_string(change));
    // Both texts are set, but at most one shows: going from 1000 to 900 shows "-100", and no
    // change shows neither.
    gain.changeVisible(change > 0);
    loss.changeVisible(change < 0);
    AlignDecorator::decorate(at("panTxt"), {.d = 8, .ignoreScale = false});

    Text& shown = change > 0 ? gain : loss;
    const Vec2 slide{0, change > 0 ? kSlide : -kSlide};
    shown.stopAllActions();
    // Moving back first makes the slide end where the text stood: a gain rises from 10 below, a
    // loss drops from 10 above.
    shown.moveVec2(-slide);
    shown.runAction(act::moveBy(0.04, slide));
}
