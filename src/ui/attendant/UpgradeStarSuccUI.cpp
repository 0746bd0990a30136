/*
 * Sets two panels side by side, the left one worked out for the star before and the right one for
 * the present state, and slides their parts in. fillPanel() serves both, taking the star, the
 * sub-star and a source of aptitudes from the caller. Everything is filled in the constructor,
 * which also notes the opening time that destroy() measures against.
 */
#include "ui/attendant/UpgradeStarSuccUI.h"

#include "Game.h"
#include "config/FightPower.h"
#include "engine/widget/ImageView.h"
#include "lib/ActionEx.h"
#include "lib/TimeEx.h"
#include "protocol/levels.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Actor.h"
#include "ui/common/UIManager.h"
#include "ui/common/text_ext.h"
#include "util/sound_util.h"

namespace {

constexpr double kShortestShowing = 1;
constexpr double kOffScreenX = -1280;
constexpr double kEntranceStagger = 0.1;
constexpr double kOvershoot = 50;
constexpr double kSlideSeconds = 0.5;
constexpr double kSettleSeconds = 0.1;

// The name, quality and board depend on the breakthrough, not on the star, so both cards differ
// only in the star label.
void fillCard(Node& card, const AttendantData& attendant, int star) {
    auto& name = card.at<Text>("labName");
    name.setString(AttendantRules::getAttendantName(attendant.tid, attendant.breach));
    const int quality = AttendantRules::getAttendantQuality(attendant.tid, attendant.breach);
    changeColor(name, AttendantLooks::getAttendantNameColor(quality));
    card.at<ImageView>("imgColor").loadTexture(AttendantLooks::getQualityIconBoard(attendant.breach));
    card.at<ImageView>("imgIcon").loadTexture(attendant.icon);
    card.at<ImageView>("imgRace").loadTexture(AttendantLooks::getAttendantRaceIcon(attendant.quality, attendant.race));
    card.at<Text>("labStar").setString(star);
    AttendantCom::dealWithRarity(card, attendant.rarity);
}

void slideIn(Node& panel) {
    const double middle = panel.getContentWidth() / 2;
    int order = 0;
    // The children start one after another, the first after 0.1 s and the third after 0.3 s. In a
    // panel 400 wide each runs to x = 250 and then settles back at 200.
    for (const Ref<Node>& child : panel.getChildren()) {
        child->setPositionX(kOffScreenX);
        ActionEx::moveToListFunc(*child, {.delay_time = ++order * kEntranceStagger,
                                          .move_to_list = {{.x = middle + kOvershoot, .time = kSlideSeconds},
                                                           {.x = middle, .time = kSettleSeconds}}});
    }
}

// Aptitudes come through a callback because the two sides have different sources: a calculation
// for the old star, the store for the present one.
void fillPanel(Node& panel, const AttendantData& attendant, int star, int subStar,
               FunctionRef<double(E_FIGHT_ATTR)> aptitudeOf) {
    FightAttrs base;
    for (const E_FIGHT_ATTR attr : kBasicAttrs) {
        panel.at("pan_" + std::to_string(int(attr))).at<Text>("labValue").setString(int64_t(aptitudeOf(attr)));
        // Level, breakthrough and extra aptitude are the current ones on both sides, so the
        // difference in power is due to the star and sub-star alone.
        base[attr] = double(Game.attendantDB->getCulBaseAttrValue(attendant.tid, attr, attendant.breach,
                                                                  attendant.level, star, subStar, attendant.ex_apti));
    }
    panel.at<Text>("labPower").setString(calcFightPower(base));
    fillCard(panel.at("panShow"), attendant, star);
    slideIn(panel);
}

}  // namespace

UpgradeStarSuccUI::UpgradeStarSuccUI(BaseCom* ctrler, int tid) : UIer(ctrler), openedAt_(TimeEx::getCurTimeStamp()) {
    loadLayout("ui/attendant/upgradeStarSuccUI", ViewType::partScr);
    at("panBgSpine").emplace<Actor>("uieffect/star_up/skeleton", ActorParams{.ani = "animation", .isLoop = false});

    const AttendantData attendant = Game.attendantDB->getAttendantDataByTid(tid);
    const int before = levelBefore(attendant.star);
    // The state just before the gain is the previous star at its last sub-star, not at its first.
    fillPanel(at("panLeft"), attendant, before, AttendantRules::kLastSubStar, [&](E_FIGHT_ATTR attr) {
        return double(AttendantRules::getAptiAttrValueByStar(tid, attr, before, attendant.ex_apti));
    });
    fillPanel(at("panRight"), attendant, attendant.star, attendant.sub_star,
              [&](E_FIGHT_ATTR attr) { return Game.attendantDB->getAptiAttr(tid, attr); });
    common_util::playSoundByConfig("hero_star_up");
}

void UpgradeStarSuccUI::destroy(Task closed) {
    // Opened at 100.0, a call at 100.6 does nothing and one at 101.0 closes. While the manager is
    // clearing, the wait is waived, or the screen would outlive the clearing. An ignored call does
    // not pass `closed` on.
    const bool shownLongEnough = TimeEx::getCurTimeStamp() - openedAt_ >= kShortestShowing;
    if (shownLongEnough || Game.uiManager->clearing()) UIer::destroy(closed);
}
