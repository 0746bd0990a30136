/*
 * Ties one cell to one entry id and draws it from that entry's row. refreshCell stores the id and
 * fills the cell when it changes; after that, checkRed works the dot out anew at each listed
 * event, on entering and after a tap. isRed picks the rule by id, then by whether the entry opens
 * an activity, and last asks EntryMarks.
 */
#include "ui/hud/FuncEntry.h"

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/FuncListConfig.h"
#include "config/LotteryDrawConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/hud/EntryMarks.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/shop/ShopDB.h"
#include "ui/tool/ToolDB.h"

namespace {

/// The entries whose red dot has a rule of its own.
enum Entry {
    kActivities = 1,
    kWelfare = 2,
    kShop = 3,
    kFirstCharge = 4,
    kMonthCard = 8,
    kSignIn = 9,
    kWheel = 17,
    kSevenDay = 20,
    kSevenDayRank = 21,
    kGroupBuy = 22
};

// Holding at least one of the item that a draw costs is enough. Without a content id the answer is
// false before any config row is looked up.
bool canSpinWheel() {
    const std::optional<int> content = Game.actCom->getLotteryContenId();
    if (!content) return false;
    const int wheel = ActivityContentConfig.get(*content).activity_id;
    return Game.toolDB->getToolNum(LotteryDrawConfig.get(wheel).cost_item_id) > 0;
}

// An id with a case here never reaches the two rules below. Id 5 has none: unless it opens an
// activity, its dot stays on until the first tap.
bool isRed(const FuncListRow& entry) {
    switch (entry.id) {
        case kActivities: return Game.actCom->getActRedNum() > 0;
        case kWelfare: return Game.actCom->getWelfareRedNum() > 0;
        case kShop: return Game.shopDB->getCheckRandomRed();
        case kFirstCharge: return Game.rcgCom->getRedNum() > 0 || Game.rcgCom->getFRcgRed();
        case kMonthCard: return Game.rcgCom->getMonthCardRed();
        case kSignIn: return Game.actCom->get7CanSubmitNum() > 0;
        case kWheel: return canSpinWheel();
        case kSevenDay: return Game.sevenDayDB->checkSevenDayRed();
        case kSevenDayRank: return false;
        case kGroupBuy: return Game.actCom->getGroupbuyRed() > 0;
        default: break;
    }
    if (entry.opensActivity()) return Game.actCom->getDB().getUnGotNum(entry.activity_id) > 0;
    return service<EntryMarks>().isOn(entry.id);
}

void open(const FuncListRow& entry) {
    if (entry.opensActivity()) return Game.actCom->openActById(entry.activity_id);
    if (!entry.opensGiftOffer()) return Game.gameSystemCom->gotoById(entry.gamesystem_id);
    const std::vector<ActivityContent> offers = Game.actCom->getLvGiftLst();
    // An offer that is no longer in the list opens nothing.
    const auto offer = std::ranges::find(offers, entry.content_id, &ActivityContent::content_id);
    if (offer != offers.end()) Game.actCom->openRmbRcgView(*offer);
}

/// Leaves the layer with that looping effect alone, or empty and hidden.
void showEffect(Node& layer, const std::string& effect, std::optional<std::string> clip = {}) {
    layer.removeAllChildren();
    layer.setVisible(!effect.empty());
    if (!effect.empty()) layer.add(Spine::create(effect, {.ani = std::move(clip)})).fixParentCenterPos();
}

// Only a list of exactly two names, effect and clip, shows something; any other value clears and
// hides the layer.
void showEffect(Node& layer, const Value& pair) {
    const auto names = pair.isList() ? fromValue<std::vector<std::string>>(pair) : std::vector<std::string>{};
    names.size() == 2 ? showEffect(layer, names[0], names[1]) : showEffect(layer, "", {});
}

}  // namespace

FuncEntry::FuncEntry(Node& cell) : Component(cell) {
    const Task clicked{this, &FuncEntry::onButtonClicked};
    bindClickFunc(cell, clicked);
    // The cell takes the tap as well, since initCell hides the button of an entry that has a
    // spine.
    bindClickFunc(cell.at("btn"), clicked);
    using namespace GlobalEvent;
    for (const std::string_view name :
         {NOTIFY_HUD, ON_RCG_SUCCESS, ON_SEVEN_DAY_CLOSE, ON_SEVEN_REFRESH, ON_TOOL_UPDATE, ON_BEFORE_DAWN}) {
        cell.listenCustomEventWithSceneGraphPriority(name, {this, [this] { checkRed(); }});
    }
}

void FuncEntry::refreshCell(int entryId) {
    // The new id is stored before initCell runs, whose closing checkRed reads it. With 5 stored,
    // refreshCell(5) stops here, while refreshCell(8) stores 8 and fills the cell.
    if (std::exchange(entryId_, entryId) != entryId) initCell(FuncListConfig.at(entryId));
}

void FuncEntry::initCell(const FuncListRow& entry) {
    Widget& cell = node().as<Widget>();
    Button& button = cell.at<Button>("btn");
    button.loadTextures(entry.res);
    button.setScale(entry.scale);
    button.setVisible(entry.spine.empty());
    cell.at<Text>("txt").setString(entry.name);
    // Each call empties its layer first, so a reused cell keeps no effect of its former entry.
    showEffect(cell.at("anim"), entry.spine, {});
    showEffect(cell.at("panAnim"), entry.effect1);
    showEffect(cell.at("panAnim2"), entry.effect2);
    if (!entry.spine.empty()) cell.keepTouchHightLight();
    // The guide knows an entry by these.
    for (Widget* widget : {&cell, static_cast<Widget*>(&button)}) {
        widget->setTag(entry.id);
        widget->setExData(entry.id);
    }
    checkRed();
}

void FuncEntry::checkRed() {
    // onEnter and the events may come before the first refreshCell; the test keeps id 0 from being
    // looked up.
    if (entryId_ != 0) node().at("panRed").setVisible(isRed(FuncListConfig.at(entryId_)));
}

void FuncEntry::onButtonClicked() {
    // The mark goes off before checkRed, so that a first-tap dot is gone before the entry opens.
    service<EntryMarks>().switchOff(entryId_);
    checkRed();
    open(FuncListConfig.at(entryId_));
}
