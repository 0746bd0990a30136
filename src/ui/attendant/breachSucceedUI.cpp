/*
 * Celebrates a breach by comparing the attendant's values before and after it, with the talent or
 * skill it brings, in a timed entrance. The constructor fills everything in first, then starts the
 * sequence, whose last step calls showInfo to reveal the details. A tap requests the attendant's
 * list data, and the screen closes from that request's callback, sending its notice on the way
 * out.
 */
#include "ui/attendant/breachSucceedUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantPage.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"
#include "util/sound_util.h"

namespace {

// Times in the entrance are counted in frames of a thirtieth of a second, so 15 frames last half a
// second.
constexpr double kFrame = 1.0 / 30;
constexpr double kFigureScale = 0.7;
constexpr int kGrandRarity = 3;
constexpr Vec2 kTopBarAway{0, 270};
constexpr Vec2 kBottomBarAway{0, -414};
constexpr std::string_view kLights = "uieffect/attendant4/skeleton";

}  // namespace

breachSucceedUI::breachSucceedUI(BaseCom* ctrler, int tid, int breach)
    : UIer(ctrler), data_(Game.attendantDB->getAttendantDataByTid(tid)) {
    loadLayout("ui/attendant/breachSucceedUI", ViewType::fullScr);
    onClick("panMain", [this] { Game.attendantCom->reqAttendantsList(data_.tid, {this, [this] { destroy(); }}); });
    // Both bars start displaced, one 270 up and the other 414 down. showInfo moves them back by
    // the same amounts, so each shift may be applied only once.
    at("imgBgTop").moveVec2(kTopBarAway);
    at("imgBgBot").moveVec2(kBottomBarAway);
    showContents(breach);
    playEntrance();
    common_util::playSoundByConfig("hero_star_up");
}

void breachSucceedUI::destroy(Task closed) {
    Game.notify(AttendantNotice::BreachSucceeded);
    UIer::destroy(closed);
}

void breachSucceedUI::showContents(int breach) {
    // The parameter is the breach before the rise: 2 puts the values of 2 on the left and of 3 on
    // the right. At the largest int the sum stays put instead of overflowing.
    const int reached = saturatingAdd(breach, 1);
    showValuesAtStep(at("panLeft"), data_, breach);
    showValuesAtStep(at("panRight"), data_, reached);
    showAttendantSkill(at("panSkill"), data_.tid, Game.attendantDB->getBreachSkillId(data_.tid, reached));
    // One skill id among the talents of the new breach is enough to show the skill panel;
    // otherwise the text takes its place, never both.
    const bool bringsSkill =
        std::ranges::any_of(AttendantDB::breachRow(data_.tid, reached).ex_value,
                            [](const AttrTriple& talent) { return talent.subtype == toInt(E_BASE_ATTR::SKILL_ID); });
    at("panSkill").setVisible(bringsSkill);
    at("labTalent").setVisible(!bringsSkill);
    at<Text>("labTalent")
        .setString(formatText("%s：%s", stringCfgCom.content("attendant_tips_9"),
                              AttendantDB::getTalentStr(data_.tid, reached)));

    auto& name = at<Text>("panName/labName");
    name.setString(data_.name);
    changeColor(name, AttendantDB::getAttendantNameColor(data_.quality), ColorScheme::C2);
    at<Text>("labAttr").setString(std::to_string(BaseAttendantConfig.get(data_.tid).aptitude));
    at<ImageView>("imgRace").loadTexture(AttendantDB::getAttendantRaceIcon(data_.quality, data_.race));
    AttendantCom::dealWithRarity(at("panMain"), data_.rarity);
}

void breachSucceedUI::addEffect(std::string_view host, std::string_view path, const std::string& clip, bool loops,
                                int zOrder) {
    // Nothing is removed from the host, so effects added to the same one overlap, ordered by
    // zOrder.
    at(host).add(Spine::create(path, {.ani = clip, .isLoop = loops}), zOrder).fixParentCenterPos();
}

void breachSucceedUI::playEntrance() {
    const BaseAttendantRow& row = BaseAttendantConfig.get(data_.tid);
    Node& stage = at("panAttSpine");
    // Has to come first, since it puts the figure on the stage that the next line looks up by
    // name.
    showAttendantFigure(stage, data_.skin_id, kFigureScale);
    auto& figure = stage.at<Spine>("figure");
    figure.moveVec2({double(row.gain_offset.x), double(row.gain_offset.y)});

    const bool grand = data_.rarity >= kGrandRarity;
    if (grand) addEffect("panFrontSpine", kLights, "animation5", false, 300);
    // Factors multiply the attendant's own gain_scale, so the closing factor of 1 leaves the stage
    // at exactly that scale.
    const auto zoom = [&](double frames, double factor) {
        return act::on(stage, act::scaleTo(frames * kFrame, factor * row.gain_scale));
    };
    const auto step = [this](auto work) { return act::call({this, work}); };
    // The steps before showInfo add up to 68 frames, about 2.3 seconds, or 83 frames with the
    // extra light of a grand rarity, about 2.8 seconds.
    runSeq({act::delay(grand ? 15 * kFrame : 0), zoom(5, 2.1),
            step([&figure] { figure.changeAnimation("attack", true, "idle"); }), act::delay(7 * kFrame), zoom(8, 1.42),
            step([this] {
                addEffect("panBgSpine", kLights, "animation", true, 999);
                addEffect("panFrontSpine", kLights, "animation2", false, 100);
            }),
            act::delay(43 * kFrame), zoom(5, 1), step([this, grand] {
                addEffect("panFrontSpine", "uieffect/attendant_get/skeleton", "animation2", false, 200);
                addEffect("panFrontSpine", kLights, grand ? "animation1" : "animation4", true, 1);
                showInfo();
            })});
}

void breachSucceedUI::showInfo() {
    at("panOtherInfo").runAction(act::fadeIn(0.5));
    Node& mark = at("panMark");
    mark.show();
    // Cloned after the mark is shown and before it is enlarged. The copy flashes up at 1.3 times
    // the size, fades and removes itself after 0.88 seconds, while the mark shrinks from 3 to 1.
    Node& echo = mark.getParent()->add(mark.deepClone());
    echo.setScale(1.3);
    echo.setOpacity(0);
    echo.runSeq({act::delay(0.08), act::fadeTo(0, 160), act::fadeOut(0.8), act::removeSelf()});
    mark.setScale(3);
    mark.runAction(act::scaleTo(0.15, 1));
    at("panName").setScaleY(0);
    at("panName").runAction(act::scaleTo(0.3, 1));
    at("imgBgTop").runAction(act::moveBy(0.3, -kTopBarAway));
    at("imgBgBot").runAction(act::moveBy(0.3, -kBottomBarAway));
}
