/*
 * Shows a popup with two award tiers and redraws it from the records that RechargeCom keeps. The
 * tab buttons, the constructor and refresh() all go through showPage, which stores the tier in
 * tier_. The buy and claim buttons read tier_ when tapped, so they act on the page last shown. A
 * claim changes nothing here: RechargeCom stores the reply and then notifies RechargeAward, the
 * topic registered for a refresh.
 */
#include "ui/recharge/FirstRcg3.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/RechargeAwardConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/recharge.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"

namespace {

constexpr int kFigure = 2305;
/// What the buy button sells on each tier.
constexpr int kTierProduct[] = {0, 3, 6};
// Must match the panDay1 to panDay3 nodes of the layout and kAwardDays in RechargeCom.cpp.
constexpr int kDays = 3;

}  // namespace

FirstRcg3::FirstRcg3(BaseCom* ctrler) : UIer(ctrler) {
    // A popup that neither darkens the screen nor closes on a tap beside it: only its close button closes it.
    loadLayout("ui/recharge/FirstRcg3", ViewType::modal);
    setDark(false);
    at("panShade").setVisible(false);
    RechargeCom& com = *Game.rcgCom;
    // Opens on the first tier with a day to claim, else on tier 1. The test is > 0 because a
    // finished tier gives -1: with tier 1 at -1 and tier 2 at 2, tier 2 opens.
    tier_ = com.getCanGetAwardDay(1) > 0 ? 1 : com.getCanGetAwardDay(2) > 0 ? 2 : 1;
    for (const int tier : {1, 2}) {
        auto& button = at<Button>(formatText("btn%s", tier));
        if (const RechargeAwardRow* row = RechargeAwardConfig.find(tier)) button.setTitleString(row->desc);
        onClick(button, [this, tier] {
            showPage(tier);
            cheer();
        });
    }
    onClick("btnRcg", [this] {
        cheer();
        Game.rcgCom->reqRcg(kTierProduct[tier_], true);
    });
    onClick("btnGet", [this] {
        cheer();
        // One tap claims one day, the earliest open one. At 0 (wait) or -1 (all taken) the same
        // button just closes the popup.
        const int day = Game.rcgCom->getCanGetAwardDay(tier_);
        if (day > 0) return Game.rcgCom->c2sGetAward(tier_, day);
        onClose();
    });
    if (const AttendantSkinRow* skin = AttendantSkinConfig.find(kFigure)) {
        const Ref<Spine> figure = Spine::create(skin->spinePath(), {.ani = "idle2", .scale = 0.7});
        figure_ = figure;
        at("panFigure").add(figure).fixParentBotPos();
    }
    refreshOn({cmd::RechargeAward});
    auto& main = at("panMain");
    main.setOpacity(0);
    // Starts 40 below its layout place, so the move up by 40 ends exactly on it.
    main.shiftBy({0, -40});
    main.runAction(act::sequence(
        {act::spawn({act::fadeIn(0.2), act::moveBy(0.2, {0, 40})}), act::call({this, [this] { cheer(); }})}));
    showPage(tier_);
}

void FirstRcg3::onClose() {
    at("panMain").runAction(act::sequence(
        {act::spawn({act::fadeOut(0.15), act::moveBy(0.15, {0, -40})}), act::call({this, [this] { destroy(); }})}));
}

void FirstRcg3::cheer() {
    if (figure_) figure_->changeAnimation("attack1", false, "idle2");
}

void FirstRcg3::refresh() {
    showPage(tier_);
}

void FirstRcg3::showPage(int tier) {
    const RechargeAwardRow* row = RechargeAwardConfig.find(tier);
    // An unknown tier leaves both the page and tier_ as they were.
    if (!row) return;
    tier_ = tier;
    RechargeCom& com = *Game.rcgCom;
    for (const int each : {1, 2}) {
        auto& button = at<Button>(formatText("btn%s", each));
        button.changeEnabled(each != tier);
        button.at("imgRed").setVisible(com.getCanGetAwardDay(each) > 0);
    }
    at<ImageView>("imgDesc").loadTexture(RechargeAwardRow::fontPath(row->desc_font));
    at<ImageView>("imgAward").loadTexture(RechargeAwardRow::fontPath(row->award_font));
    at<ImageView>("imgPrice").loadTexture(RechargeAwardRow::fontPath(row->price_font));
    at("hp_font").setVisible(tier == 1);

    for (int day = 1; day <= kDays; ++day) {
        Node& panel = at(formatText("panDay%s", day));
        panel.at<Text>("txtDay").setString(stringCfgCom.contentfmt("rcg_award_day", day));
        auto& cells = panel.at("panCells");
        // The page is redrawn on tab taps and award replies, so the previous cells have to go
        // first.
        cells.removeAllChildren();
        decorator::fillCells(cells, at("cellTpl"), row->award(day));
        panel.at("imgGot").setVisible(com.isFirstAwardGot(tier, day));
    }
    // A day above 0 means the tier is reached; it swaps the buy button for the claim button.
    const bool reached = com.getDB().getTier(tier).day > 0;
    at("btnRcg").setVisible(!reached);
    auto& claim = at<Button>("btnGet");
    claim.setVisible(reached);
    const int state = com.getFirstAwardState(tier);
    claim.setTitleString(stringCfgCom.content(state == 1   ? "rcg_get_award"
                                              : state == 2 ? "rcg_get_award1"
                                                           : "rcg_get_award2"));
}
