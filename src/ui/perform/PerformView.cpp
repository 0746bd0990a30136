/*
 * Shows two kinds of gain on one overlay: icons that fly to a widget, and a figure for a change of
 * the fight power. flyTools launches one sprite per icon from near the middle of the screen, and
 * its arrival plays an ArrivalFlash that belongs to the target rather than to this view.
 * playPowerUp fills the labels in panAnim, restarts their actions and raises isPlayPowerUp_, which
 * the end of slideAndFade lowers again. shouldClose reads that flag and the number of children, so
 * a flying sprite has to be a direct child that removes itself.
 */
#include "ui/perform/PerformView.h"

#include "Game.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/widget/AlignDecorator.h"
#include "engine/widget/Text.h"
#include "ui/common/ColorComp.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/role/RoleData.h"
#include "ui/tool/ToolData.h"
#include "util/common_util.h"
#include "util/shaders.h"
#include "util/sound_util.h"

namespace {

constexpr int kStartSpread = 30;
constexpr double kStagger = 0.2;
constexpr double kAppearTime = 0.5;
constexpr double kFlightTime = 0.9;
constexpr double kArrivalScale = 0.6;
constexpr double kPulseTime = 0.1;
constexpr double kPulseScale = 1.1;
constexpr double kFlashTime = 1;
constexpr double kFlashBrightness = 0.2;

constexpr double kLabelGap = 8;
constexpr double kWhiteningTime = 0.6;
constexpr double kSlide = 10;
constexpr double kSlideTime = 0.04;
constexpr double kFigureStay = 1;
constexpr double kFigureFade = 1;
constexpr std::string_view kLight = "spineAddonLight";

/// The brightened twin that lies over a widget at which things arrive; it outlasts the overlay.
class ArrivalFlash : public Component {
public:
    explicit ArrivalFlash(Node& target) : Component(target), copy_(target.getParent()->add(target.clone())) {
        const Ref<ProgramState> bright = make<ProgramState>(ComShaderProgram());
        bright->setUniformFloat("u_brightness", kFlashBrightness);
        // The twin sits beside its model under the same parent, so its parts give up their names,
        // lest a search by name find the copy, and its widgets give up touches meant for the
        // model.
        copy_->traverseChildren([&](Node& part) {
            part.setName("");
            part.setProgramState(bright);
            if (auto* widget = dynamic_cast<Widget*>(&part)) widget->setTouchEnabled(false);
            return true;
        });
        copy_->setName("flash");
        copy_->hide();
    }

    void play() {
        node().runSeq({act::scaleTo(kPulseTime, kPulseScale), act::scaleTo(kPulseTime, 1)});
        // A second arrival during the fade starts the twin again from full opacity; without the
        // stop, the older sequence would go on fading it and hide it too soon.
        copy_->stopAllActions();
        copy_->setOpacity(255);
        copy_->show();
        copy_->runSeq({act::fadeOut(kFlashTime), act::hide()});
    }

private:
    Weak<Node> copy_;
};

void flashWhite(Text& label) {
    ColorComp::decorate(label).play({{.t = 0, .f = 1}, {.t = kWhiteningTime, .f = 0}});
}

}  // namespace

PerformView::PerformView(BaseCom* ctrler) : UIer(ctrler) {
    ignoreGuideUpdate();
    loadLayout("ui/msgTips/performView");
    at("panAnim").hide();
    AlignDecorator::decorate(at("panTxt"), {.d = kLabelGap, .ignoreScale = false});
    // Read before any slide has moved a label; slideAndFade uses this one height for both the rise
    // and the drop label.
    restingHeight_ = at("txtAdd").getPositionY();
    at("panPowerAnim").add(Spine::create("hudpower", {.ani = "animation"})).fixParentCenterPos();
}

std::vector<std::string> PerformView::getIcon(const ToolAdd& gain) {
    std::vector<std::string> icons;
    for (const auto& entry : gain.list) icons.push_back(Game.attrCom->getIcon({gain.type, entry.tool_tid}));
    return icons;
}

void PerformView::flyTools(const ToolAdd& gain, Node& target) {
    int index = 0;
    for (const std::string& icon : getIcon(gain)) launch(icon, index++, target);
}

void PerformView::launch(const std::string& icon, int index, Node& target) {
    ArrivalFlash& flash = target.component<ArrivalFlash>();
    const auto spread = [] { return double(common_util::randomInt(-kStartSpread, kStartSpread)); };
    Sprite& sprite = emplace<Sprite>(icon);
    sprite.setName("flyingItem");
    // It aims at the target's lower left corner, so it is held by its own.
    sprite.align({0, 0}, {std::round(display::cx()) + spread(), std::round(display::cy()) + spread()});
    sprite.setOpacity(0);
    // Starts are staggered by index: the icon with index 3 waits 0.6 s, fades in for 0.5 s and
    // flies for 0.9 s, so it arrives after 2 s. The flash is played before the sprite removes
    // itself, and the callback is tied to the target because it holds a reference to the target's
    // component.
    sprite.runSeq({act::delay(index * kStagger), act::fadeIn(kAppearTime),
                   act::spawn({act::scaleTo(kFlightTime, kArrivalScale, ease::backIn),
                               act::moveTo(kFlightTime, target.getWorldPosition(), ease::backIn)}),
                   act::call({&target, [&flash] { flash.play(); }}), act::removeSelf()});
}

void PerformView::playPowerUp(const RoleAttrAdd& change) {
    common_util::playSoundByConfig("hero_star_up");
    // The sound goes with a change of any attribute, the figure only with one of the fight power.
    if (!change.is(E_BASE_ATTR::POWER)) return;

    Node& panel = at("panAnim");
    panel.show();
    panel.setOpacity(255);
    // The exchange yields the flag's former value, so a change that comes while a figure still
    // shows leaves the light alone and renews just the numbers.
    if (!std::exchange(isPlayPowerUp_, true)) playLight();

    Text &value = panel.at<Text>("txt"), &rise = at<Text>("txtAdd"), &drop = at<Text>("txtSub");
    // Stops what an earlier figure left running; its fade would dim the new numbers, and its last
    // callback would lower isPlayPowerUp_ too early.
    for (Node* node : std::initializer_list<Node*>{&value, &rise, &drop, &panel}) node->stopAllActions();
    const int64_t difference = change.val;
    Text& moving = difference > 0 ? rise : drop;
    value.setString(change.value);
    // A loss brings its own minus sign, so 120 reads "+120" and -35 reads "-35". A difference of 0
    // goes to the drop label, and both change labels are then hidden.
    moving.setString(formatText(difference > 0 ? "+%s" : "%s", difference));
    rise.changeVisible(difference > 0);
    drop.changeVisible(difference < 0);
    at("panTxt").component<AlignDecorator>().format();

    flashWhite(value);
    flashWhite(moving);
    slideAndFade(moving, difference > 0);
    panel.runSeq({act::delay(kFigureStay), act::fadeOut(kFigureFade)});
}

void PerformView::playLight() {
    Node& panel = at("panAnim");
    if (auto* light = panel.find<Spine>(kLight)) return light->changeAnimation("animation");
    const SpineParams once{.ani = "animation", .isLoop = false};
    Spine& light = panel.add(Spine::create("uieffect/powerUpLight/skeleton", once), 1);
    light.setName(kLight);
    light.setRelativePos(1.0 / 3, 1.0 / 3);
}

void PerformView::slideAndFade(Text& label, bool upwards) {
    const double slide = upwards ? kSlide : -kSlide;
    label.setOpacity(255);
    // Sets an absolute start, so a slide that was cut short leaves no offset behind. A gain starts
    // 10 below the resting height and moves up to it, a loss starts 10 above and moves down.
    label.setPositionY(restingHeight_ - slide);
    label.runAction(act::moveBy(kSlideTime, {0, slide}));
    label.runSeq(
        {act::delay(kFigureStay), act::fadeOut(kFigureFade), act::call({this, [this] { isPlayPowerUp_ = false; }})});
}
