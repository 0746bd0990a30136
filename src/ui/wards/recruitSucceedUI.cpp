/*
 * Shows the gained attendant in stages. The constructor fills the labels and hides what comes
 * later; after a short delay playEntrance builds the figure and runs one sequence on its holder;
 * the last step of that sequence calls reveal, which brings in the title, mark, name and bars.
 * Taps are judged by the time since opening alone, not by how far the animation has come.
 */
#include "ui/wards/recruitSucceedUI.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "engine/action/Actions.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/wards/wards_views.h"
#include "util/sound_util.h"

namespace {

constexpr double kFrame = 1.0 / 30;
constexpr double kBarTravel = 270;
constexpr double kBuildDelay = 0.01;
// Equal to kTapLock, so the hint begins to fade in about when taps start to count.
constexpr double kHintStart = 3;
constexpr const char* kGlow = "uieffect/attendant4/skeleton";
constexpr const char* kTitle = "uieffect/attendant_get/skeleton";

// Turns frames at 30 per second into seconds: 15 frames give 0.5.
double frames(int count) {
    return count * kFrame;
}

}  // namespace

// When the caller passes no data, initial data made from `tid` takes its place, so data_ is filled
// either way.
recruitSucceedUI::recruitSucceedUI(BaseCom* ctrler, int tid, RecruitSucceedParams params,
                                   std::optional<AttendantData> data)
    : UIer(ctrler),
      params_(std::move(params)),
      data_(data ? *data : AttendantDB::getAttendantInitDataByTid(tid, 1, 1, 0)),
      openedAt_(TimeUtil.getCurTimeStamp()) {
    loadLayout("ui/wards/recruitSucceedUI", ViewType::fullScr);
    onClick("panMain", [this] { tapped(); });
    wards_views::showAttendant(*this, data_, false);
    at("skillCard").setVisible(!params_.is_show_chip);
    at("panInfo").setOpacity(0);
    at("panMark").setVisible(false);
    // The bars wait beyond the screen's edges, hidden, until the reveal slides them in.
    for (const auto& [bar, travel] : {std::pair{"panTop", kBarTravel}, std::pair{"panBottom", -kBarTravel}}) {
        // The bars are shifted by 270 and -270; reveal moves each by the opposite amount, so both
        // land where the layout put them.
        at(bar).shiftBy({0, travel});
        at(bar).hide();
    }
    Node& hint = at("labHint");
    hint.setOpacity(0);
    hint.runAction(act::sequence({act::delay(kHintStart), act::repeatForever(act::sequence(
                                                              {act::fadeIn(1), act::delay(1.5), act::fadeOut(1)}))}));
    doSthDelay([this] { playEntrance(); }, kBuildDelay);
}

void recruitSucceedUI::playEntrance() {
    Node& holder = at("panFigure");
    // The figure is built at scale 1 and the holder is scaled instead: to 2.1 times gain_scale,
    // then 1.42 times, and at last to gain_scale itself.
    const double scale = BaseAttendantConfig.get(data_.tid).gain_scale;
    Actor& figure = wards_views::buildFigure(holder, data_, 1);
    common_util::playSoundByConfig("get_att");
    wards_views::playVoice(data_.tid);
    std::vector<Ref<Action>> steps;
    // A rarity of 3 or more puts a glow and 15 frames in front. The steps after it add up to 86
    // frames, so reveal comes after about 2.9 seconds, or 3.4 with the glow.
    if (data_.rarity >= 3) {
        steps.push_back(act::call(
            {this, [this] {
                 at("panFront").add(make<Actor>(kGlow, ActorParams{.ani = "animation5", .isLoop = false}), 300);
             }}));
        steps.push_back(act::delay(frames(15)));
    }
    steps.push_back(act::scaleTo(frames(5), 2.1 * scale));
    steps.push_back(act::delay(frames(5)));
    steps.push_back(act::call({&figure, [&figure] { figure.playAnimation("attack", true, "idle"); }}));
    steps.push_back(act::delay(frames(7)));
    steps.push_back(act::scaleTo(frames(8), 1.42 * scale));
    steps.push_back(act::delay(frames(8)));
    steps.push_back(
        act::call({this, [this] {
                       at("panBack").add(make<Actor>(kGlow, ActorParams{.ani = "animation"}));
                       at("panFront").add(make<Actor>(kGlow, ActorParams{.ani = "animation2", .isLoop = false}), 100);
                   }}));
    steps.push_back(act::delay(frames(43)));
    steps.push_back(act::scaleTo(frames(5), scale));
    steps.push_back(act::delay(frames(5)));
    steps.push_back(act::call({this, [this] { reveal(); }}));
    holder.runAction(act::sequence(std::move(steps)));
}

void recruitSucceedUI::reveal() {
    Node& front = at("panFront");
    front.add(make<Actor>(kTitle, ActorParams{.ani = "animation3", .isLoop = false}), 200);
    front.add(make<Actor>(kGlow, ActorParams{.ani = data_.rarity >= 3 ? "animation1" : "animation4"}), 1);
    at("panInfo").runAction(act::fadeIn(0.5));
    Node& mark = at("panMark");
    mark.setVisible(true);
    // The layout's scale must be read before it is tripled: the mark shrinks back to it, and the
    // echo is sized by it.
    const double size = mark.getScale();
    mark.setScale(size * 3);
    mark.runAction(act::scaleTo(0.15, size));
    // The echo is a copy under the same parent. It appears after 0.08, fades out over 0.8 and then
    // removes itself.
    Node& echo = mark.getParent()->add(mark.deepClone());
    echo.setScale(size * 1.3);
    echo.setOpacity(0);
    echo.runAction(act::sequence({act::delay(0.08), act::fadeTo(0, 160), act::fadeOut(0.8), act::removeSelf()}));
    Node& name = at("panName");
    name.setScaleY(0);
    name.runAction(act::scaleTo(0.3, name.getScaleX(), 1));
    for (const auto& [bar, travel] : {std::pair{"panTop", -kBarTravel}, std::pair{"panBottom", kBarTravel}}) {
        at(bar).show();
        at(bar).runAction(act::moveBy(0.3, {0, travel}));
    }
}

void recruitSucceedUI::tapped() {
    if (TimeUtil.getCurTimeStamp() - openedAt_ < kTapLock) return;
    // The callback is held in params_, a member of this view, so it runs before destroy.
    params_.callBack();
    Game.notify("recruitSucceedUI_close");
    destroy();
}
