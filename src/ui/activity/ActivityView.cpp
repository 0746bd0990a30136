/*
 * Runs the activity hub: a strip of activity tabs and, below it, the board of the tab in focus.
 * Taps and redraws pass through `onActClicked` to `initMid`, which picks a board by content kind
 * and `view_type`. Plain lists go on to `initBottom` and `createItem`, whose cells are built in
 * delayed steps kept in `pendingCells_`; these must be stopped before a list is built again.
 * Claims and purchases leave through the controllers, and the update event redraws the hub with
 * its scroll offsets kept.
 */
#include "ui/activity/ActivityView.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/AttrTransConfig.h"
#include "config/CornucopiaConfig.h"
#include "config/LanguageConfig.h"
#include "config/RankCommonListConfig.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/ChannelInfo.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/ActHubParts.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityPages.h"
#include "ui/activity/CCAttendantActSelect.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/layouts.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/wards/WardsCom.h"
#include "util/RichTextUtil.h"
#include "util/platform_util.h"

namespace {

constexpr double kScrollDelay = 0.01;
constexpr double kPasteDelay = 0.5;
/// The product that buys the growth fund.
constexpr int kFundProduct = 999;
/// The gold that the growth fund pays out in all.
constexpr int64_t kFundWhole = 5000;
/// Pages whose header keeps its picture's size and hides the name.
constexpr int kPictureHeaders[] = {9005, 9006};
/// Each hub confirms its purchases apart from the other views of the controller.
constexpr int kBuySuffix = 2;

/// Cells are made two to a step of this many seconds.
constexpr double kCellStep = 0.033;
/// A cell whose countdown has run out leaves its list this much later.
constexpr double kLeaveDelay = 0.01;
/// The go button of the recharge and spending totals is this large.
constexpr Size kPictureGotoSize{170, 67};
constexpr int kRechargeGotoContent = 900501;
constexpr int kSpendGotoContent = 900601;
/// The priced pack that shows its claimed stamp and is never sold out.
constexpr int kStampedPricedPack = 21401;
/// A pack limit that counts down the record's `left_time`.
constexpr int kCountdownLimit = 8;
const Color kProgressColour = Color::rgb(0x556293);
const Color kBelowColour = Color::rgb(0xe80308);
/// The bowl page's texts: met, unmet, and the period.
const Color kMetColour = Color::rgb(0x89da00);
/// Both rows stand on dark plates, so the unmet text takes the light cinnabar.
const Color kUnmetColour = Color::rgb(0xe5705a);
const Color kBowlTimeColour = Color::rgb(0xb58cf0);
constexpr const char* kBowlRig = "uieffect/jubaopen/skeleton";
/// Gold and diamonds, whose icon both bowl rows show.
constexpr int kCoinIcon = 1011;
/// The VIP experience, whose way to obtain a low VIP level is shown.
constexpr int kVipExpType = 6;
constexpr int kVipExpCode = 1;
constexpr int kBowlLogTemplate = 87;
/// A cast keeps touches off this long at most; its result shows this much later.
constexpr double kCastBlock = 5;
constexpr double kCastResultDelay = 1.3;
/// A row's plate stands this much wider than the row.
constexpr double kBoardMargin = 20;
/// The fund's own rewards are the contents whose id, modulo the base, is below the limit.
constexpr int kFundOwnBase = 90030;
// An id of 90035 leaves 5 and counts as the fund's own; 90300 leaves 270 and belongs to the
// rewards for everyone.
constexpr int kFundOwnLimit = 200;
constexpr size_t kFundCellsPerStep = 5;
constexpr int kPickCards = 4;
const Color kCountdownColour = Color::rgb(0x075107);
constexpr Color kEnoughColour{137, 218, 0};
constexpr Color kShortColour{238, 24, 19};

/// The content kinds that have a cell.
namespace Kind {
constexpr int Target = 1;
constexpr int GiftCode = 2;
constexpr int LoginDays = 3;
constexpr int Goto = 4;
constexpr int CopyText = 7;
constexpr int RmbPack = 9;
constexpr int DailyCount = 11;
constexpr int PricedPack = 15;
constexpr int ProductPack = 19;
constexpr int Exchange = 25;
}  // namespace Kind

/// Runs `task` on `node` after `seconds`; stopping the action or removing the node drops it.
Weak<Action> later(Node& node, double seconds, Task task) {
    // The weak handle lets a caller stop the action later without keeping it alive.
    return node.runAction(act::sequence({act::delay(seconds), act::call(std::move(task))}));
}

bool isPictureHeader(int activityId) {
    return std::ranges::find(kPictureHeaders, activityId) != std::end(kPictureHeaders);
}

}  // namespace

ActivityView::ActivityView(ActivityCom* ctrler, std::optional<int> activityId)
    : UIer(ctrler), ctrler_(*ctrler), db_(ctrler->getDB()) {
    // Positions in the strip count from 1. An activity asked for wins, then one with a reward to
    // claim, then the first.
    curActIdx_ = ctrler_.getActIdx(activityId).value_or(ctrler_.getCanSubmitActivityIdx().value_or(1));
    loadLayout("ui/activity/activityView", ViewType::fullScr);
    // Both radio groups must exist before `initTop` runs below: it looks up the strip's component
    // to select a tab, and `initMid` looks up the one of the fund's sub-tabs.
    RadioDecorator::decorate(at("panel/panTop/panLv/lv"),
                             {.callback = {this, [this](CheckBox& tab, bool) { onActClicked(tab); }}});
    RadioDecorator::decorate(at("panel/panMid3/panCb"),
                             {.callback = {this, [this](CheckBox& tab, bool) { onSubCbClicked(tab); }}});
    onClick("panel/panMid3/btnBuy", [] { Game.rcgCom->reqRcg(kFundProduct, true); });
    onLayoutClick("onNextClicked", [this] { onNextClicked(); });
    for (const char* board : {"panMid", "panMid2", "panMid3"}) at("panel").at(board).setVisible(false);
    // Fund pushes redraw in place. The general update event goes through `refresh`, which also
    // keeps the scroll offsets and closes a hub that has run out of activities.
    onNotify({cmd::ActivityInvestmentAward, cmd::ActivityFund}, [this] { initTop(false); });
    initTop(true);
    listenCustomEvent(GlobalEvent::ON_ACT_UPDATE, [this] { refresh(); });
}

// A tab is marked for either of two causes: a reward waits to be claimed, or the activity is one
// that has to be opened and has not been read yet.
bool ActivityView::showsRed(int activityId) const {
    return db_.getUnGotNum(activityId) > 0 || (isCheckReadAct(activityId) && !ctrler_.isRead(activityId));
}

// Fills the strip again, then calls the tap handler by hand for the tab in focus, so the board is
// always redrawn together with the strip. When the fill returns no tab, nothing more is drawn
// here.
void ActivityView::initTop(bool first) {
    auto& strip = at<ListView>("panel/panTop/panLv/lv");
    CheckBox* focused = act_hub::fill(
        strip, at<CheckBox>("itemAct"), ctrler_.getActIds(), curActIdx_,
        [this](int id) { return showsRed(id) ? 1 : 0; }, false);
    if (!focused) return;
    strip.component<RadioDecorator>().setRadioSelected(*focused, false);
    onActClicked(*focused);
    if (first) {
        // Only the first draw scrolls the strip, so a later redraw does not pull it away from
        // where the player left it. The list counts from 0 and `curActIdx_` from 1: the third
        // activity jumps to item 2.
        doSthDelay(
            [this, index = curActIdx_ - 1] {
                at<ListView>("panel/panTop/panLv/lv").jumpToItem(index, {0, 1}, {0, 1});
            },
            kScrollDelay);
    }
    // Once made, the series panel stays in the tree behind the other boards, so it is refreshed
    // even while hidden.
    if (Node* series = pan4_.get()) series->findComponent<SeriesRcg>()->refresh();
}

void ActivityView::onActClicked(CheckBox& tab) {
    const int id = tab.getTag();
    // The place in the strip is kept, not the id; a tab that cannot be found leaves the old place.
    curActIdx_ = act_hub::positionOf(at<ListView>("panel/panTop/panLv/lv"), tab).value_or(curActIdx_);
    if (isCheckReadAct(id) && !ctrler_.isRead(id)) ctrler_.c2sRead(id);
    // Opening this activity writes the day's record and tells the HUD, which shows a mark of its
    // own.
    if (id == E_ACT_ID::FIRST_RECHARGE_GIFT) {
        Game.localDB->setDailyRecord("act_daily_red" + std::to_string(id));
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
    }
    act_hub::moveFocus(curCb_, tab);
    initMid(id);
    db_.setActCheckRed(id, false);
    // Drawn last, so that the read request and the cleared check mark above have already gone
    // through.
    tab.at("panRed").setVisible(showsRed(id));
}

// Hides the three boards, then takes the first path that fits. The order matters: the attendant
// choice is recognised by its content kind before `view_type` is looked at, and the fund's red
// mark and the bowls come before the plain boards at the end.
void ActivityView::initMid(int activityId) {
    Node& panel = at("panel");
    for (const char* board : {"panMid", "panMid2", "panMid3"}) panel.at(board).setVisible(false);
    // Must be set before a builder runs: `initJubaopen` does nothing for an id other than this
    // one.
    actId_ = activityId;
    // Called for each activity and not just for pages, because it also removes the page of the tab
    // that was left.
    dealwithPageToView(activityId);
    const ActivityRow& activity = ActivityConfig.at(activityId);
    const int kind = db_.getContentType(activityId);
    const int viewType = activity.view_type;
    if (Node* series = pan4_.get()) series->setVisible(viewType == 4);
    panel.at("panContent").setVisible(kind == kVipBowlKind || kind == kRechargeBowlKind);
    if (kind == E_ACT_CONTENT_KIND::PICK_PREVIEW || kind == E_ACT_CONTENT_KIND::PICK_ACTIVE) {
        return initAttendantAct(activityId);
    }
    panel.at("panAttendantAct").setVisible(false);
    const auto hideBottoms = [&] {
        for (const char* bottom : {"panBottom", "panBottom2", "panBottom3"}) panel.at(bottom).setVisible(false);
    };
    if (viewType == VIEW_FOR_PAGE) return hideBottoms();
    if (viewType == 4) {
        hideBottoms();
        // The panel is made on the first visit and afterwards only shown, hidden and given another
        // id. `series` holds a reference, so the node survives being taken out of its own layout
        // before it is added here.
        if (!pan4_) {
            const Ref<Node> layout = createLayoutNode("ui/activity/SeriesRcg");
            const Ref<Node> series = Ref<Node>(&layout->at("pan4"));
            series->removeFromParent();
            series->setAnchorPoint({0, 0});
            series->setPosition({0, 0});
            panel.addChild(series);
            series->refreshLayout();
            pan4_ = series.get();
            SeriesRcg::decorate(*series, *this).refresh();
        }
        SeriesRcg& series = *pan4_->findComponent<SeriesRcg>();
        series.setId(activityId);
        series.initSeries(activityId);
        return;
    }
    // The first opening of the fund clears its mark and starts over, so that the strip is filled
    // without it. The flag has to be cleared before the call: `initTop` leads back into this
    // method, and a flag still set would repeat the round without end.
    if (activityId == E_ACT_ID::FUND && ctrler_.getFundRed()) {
        ctrler_.setFundRed(false);
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
        return initTop(false);
    }
    if (kind == kVipBowlKind || kind == kRechargeBowlKind) {
        hideBottoms();
        return initJubaopen(activityId, kind);
    }
    if (viewType == 3) {
        // Selects the remembered sub-tab again, whose handler `onSubCbClicked` fills the fund
        // board. A redraw therefore keeps the player on the sub-tab that was open.
        at("panel/panMid3/panCb").component<RadioDecorator>().setRadioSelected(Value(subCb_), true);
        panel.at("panMid3").setVisible(true);
        return;
    }
    // Pages and types 3 and 4 have returned by now, so type 2 takes the second board and what
    // remains takes the first.
    Node& board = panel.at(viewType == 2 ? "panMid2" : "panMid");
    board.setVisible(true);
    initHeader(board, activityId);
    initBottom(activityId);
}

void ActivityView::initHeader(Node& board, int activityId) {
    const ActivityRow& activity = ActivityConfig.at(activityId);
    board.at<Text>("panTime/txtTime_").setString(stringCfgCom.content("act_time"));
    board.at<Text>("txtActName").setString(activity.name);
    // For the official account the description is a format text that takes the channel's account
    // name; for other activities it is shown unformatted, so a percent sign in it does no harm.
    board.at<Text>("txtContent")
        .setString(activityId == E_ACT_ID::OFFICIAL_ACCOUNT ? formatText(activity.desc, g_channelInfo().weixin)
                                                            : activity.desc);
    auto& background = board.at<ImageView>("imgBg");
    background.loadTexture(ActivityConfig.path(activityId, &ActivityRow::bgPath));
    // An ordinary picture is stretched over the board and placed at its middle: on a board of 600
    // by 300 that is (300, 150). Picture headers keep the size and place they have.
    if (!isPictureHeader(activityId)) {
        background.setContentSize(board.getContentSize());
        background.setPosition({board.getContentWidth() / 2, board.getContentHeight() / 2});
    }
    auto& time = board.at<Text>("panTime/txtTime");
    const ActTimeText shown = ctrler_.getShowTime(activityId, std::nullopt, true);
    time.setString(shown.text);
    time.setTextColor(shown.color);
    if (isPictureHeader(activityId)) {
        // Comes after the colour from `getShowTime`, so the fixed one wins on a picture header.
        time.setTextColor(Color::rgb(0xfff1d5));
        board.at("txtActName").setVisible(false);
    } else if (&board == &at("panel/panMid2")) {
        // The board is shared between activities, so a name hidden for a picture header is shown
        // again for the next one.
        board.at("txtActName").setVisible(true);
    }
    if (!activity.time_pos.empty()) board.at("panTime").setPosition(activity.timePos());
    act_hub::scheduleLeftTime(*this, countdown_, activityId, time);
}

// Keeps at most the page of the given activity. A page that is already there is left alone, so a
// redraw of the hub does not throw away the tab and scroll position inside it.
void ActivityView::dealwithPageToView(int activityId) {
    Node& holder = at("panel/panPageView");
    bool kept = false;
    // A copy of the children is walked, because `removeFromParent` changes the holder's own list
    // during the loop.
    const std::vector<Ref<Node>> children = holder.getChildren();
    for (const Ref<Node>& child : children) {
        if (child->getTag() == activityId) {
            kept = true;
        } else {
            child->removeFromParent();
        }
    }
    Node& bar = at("panel/bar");
    // `ActivityKillMon` hides this bar on its rank tabs, and the bar outlives that page, so it has
    // to be brought back here.
    bar.setVisible(true);
    const ActivityRow& activity = ActivityConfig.at(activityId);
    if (!kept && activity.view_type == VIEW_FOR_PAGE) {
        Ref<Node> page;
        Vec2 position{0, 0};
        // The tests run from the most specific to the widest: one fixed id, then a row in the rank
        // config, then the activity's type. An activity that fits none gets an empty node, whose
        // tag still marks it as built.
        if (activityId == E_ACT_ID::INVESTMENT) {
            page = make<InvestmentActUI>();
        } else if (RankCommonListConfig.find(activityId)) {
            page = make<ActivityKillMon>(at("itemDailyLogin"), at("itemRwd"), activityId, &bar);
        } else if (activity.act_type == HONORGIFT) {
            page = make<activityHonorableGifts>(at("itemDailyLogin"), at("itemRwd"), activityId, &bar);
        } else {
            page = make<Node>();
        }
        if (activityId != E_ACT_ID::INVESTMENT) {
            // Lowers the page by the difference of the two heights. A holder of 900 on a screen of
            // 1280 gives -380, so a page as tall as the screen and anchored at its bottom ends at
            // the holder's top edge.
            position.y = holder.getContentHeight() - director().getVisibleSize().height;
        }
        page->setPosition(position);
        page->setTag(activityId);
        holder.addChild(page);
    }
    holder.setVisible(activity.view_type == VIEW_FOR_PAGE);
}

void ActivityView::onNextClicked() {
    auto& strip = at<ListView>("panel/panTop/panLv/lv");
    const std::vector<Ref<Widget>> items = strip.getItems();
    if (items.empty()) return;
    const double step = items.front()->getContentWidth() + strip.getItemsMargin();
    // The container moves left as the strip scrolls, hence the minus. With items of 140 and a
    // margin of 10 the step is 150; a container at -320 gives 2.13, rounded to 2, and the strip
    // jumps to item 3. The last item is the limit. The empty strip was turned away above, before
    // `front()`.
    const int left = int(std::lround(-strip.getInnerContainerPosition().x / step));
    strip.jumpToItem(std::min(left + 1, int(items.size()) - 1), {0, 1}, {0, 1});
}

// Redraws after a change of the activities. When none is left the player gets a message and the
// hub is destroyed; the false returned then reports that its lists are gone, so no offset can be
// restored.
void ActivityView::refresh() {
    act_hub::redrawKeepingOffsets(*this, {&at<ListView>("panel/panBottom/lv"), &at<ListView>("panel/panBottom2/lv")},
                                  [this] {
                                      initTop(false);
                                      if (!ctrler_.getActIds().empty()) return true;
                                      Game.tipMsg(stringCfgCom.content("act_no_act"), 1);
                                      destroy();
                                      return false;
                                  });
}

// ---- Pages of the special kinds, filled by the pages' own builders

void ActivityView::initJubaopen(int activityId, int kind) {
    // A call for a bowl that is no longer in focus is dropped.
    if (activityId != actId_) return;
    Node& page = at("panel/panContent");
    // Set before `updateLog` below, which ignores a log of another kind than this.
    bowlKind_ = kind;
    const int left = db_.getRemainTimes(kind);
    const int64_t total = db_.getJuTotalRcg(kind);
    const CornucopiaRow* bowl = CornucopiaConfig.find(activityId);
    const std::vector<std::vector<int>> rows = bowl ? bowl->con_list : std::vector<std::vector<int>>{};
    const std::vector<int>* next = bowl ? bowl->nextCast(left) : nullptr;
    // When no cast follows, the recharge bowl goes on showing the cost of its last row. The VIP
    // bowl keeps `next` null and hides its cost row instead.
    if (!next && kind == kRechargeBowlKind && !rows.empty()) next = &rows.back();
    // In a bowl row, element 1 is the threshold and element 2 the cost. A row too short to hold
    // one reads as 0 for it.
    const auto threshold = [](const std::vector<int>& row) { return row.size() > 1 ? int64_t(row[1]) : 0; };
    const auto cost = [](const std::vector<int>& row) { return row.size() > 2 ? int64_t(row[2]) : 0; };

    const ActTimeText shown = ctrler_.getShowTime(activityId, std::nullopt, true);
    auto& time = page.at<Text>("txtTime");
    time.setString(shown.text);
    for (Text* label : {&time, &page.at<Text>("txtTime_")}) label->setTextColor(kBowlTimeColour);
    // Stopped before a new one may start; otherwise each redraw would add another countdown on the
    // same label.
    page.stopAction(bowlCountdown_);
    bowlCountdown_ = {};
    // Only this time type ticks every second; the others keep the text drawn above. The label is
    // held weakly and tested at each tick.
    if (ActivityConfig.at(activityId).time_type == 3) {
        Weak<Text> label = &time;
        bowlCountdown_ = page.runAction(act::every(1, {this, [this, activityId, label] {
                                                           Text* text = label.get();
                                                           if (!text) return;
                                                           const ActTimeText now = ctrler_.getShowTime(activityId);
                                                           text->setString(now.text);
                                                           text->setTextColor(now.color);
                                                       }}));
    }
    page.at<Text>("txtContent").setString(ActivityConfig.at(activityId).desc);
    updateLog(db_.getJuLog(kind), kind);
    page.at("btn").setTag(activityId);

    Node& anim = page.at("panAnim");
    // The rig is made on the first draw and kept, so a redraw after a cast does not stack a second
    // one on top of it.
    if (anim.getChildren().empty()) anim.add(Spine::create(kBowlRig, {.ani = "animation"})).fixParentCenterPos();

    const std::string coinIcon = AttrTransConfig.path(kCoinIcon, &AttrTransRow::iconPath);
    Node& costRow = page.at("panTxt");
    Node& stateRow = page.at("panTxt2");
    costRow.at<ImageView>("icon").loadTexture(coinIcon);
    stateRow.at<ImageView>("icon").loadTexture(coinIcon);
    const int64_t owned = Game.currencyDB->getGoldAndDiamond();
    auto& need = costRow.at<Text>("txt2");
    if (kind == kVipBowlKind) {
        costRow.setVisible(next != nullptr);
        if (next) {
            costRow.at<Text>("txt1").setString(std::to_string(cost(*next)) + "    ");
            need.setString(stringCfgCom.contentfmt("chat_tips_1", threshold(*next)));
            // For this bowl the threshold is a VIP level. Being below it colours the text as unmet
            // and writes the day's record for the red dot. The record is tested before it is
            // written, which ties the HUD event to the day's first draw and not to each redraw.
            const bool below = Game.playerDB->getVip() < threshold(*next);
            need.setTextColor(below ? kUnmetColour : kMetColour);
            if (below && Game.localDB->isResetDailyRecord("act_daily_red" + std::to_string(activityId))) {
                Game.localDB->setDailyRecord("act_daily_red" + std::to_string(activityId));
                Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
            }
        }
        stateRow.at<Text>("txt1").setString(stringCfgCom.content("acti_jubao_left"));
        auto& count = stateRow.at<Text>("txt2");
        count.setString(std::to_string(left));
        count.setTextColor(kMetColour);
    } else {
        const int now = db_.JuNowRemainTimes(activityId, kRechargeBowlKind);
        // The goal shown is the first threshold above the total. With thresholds 100, 500 and
        // 1000, a total of 500 gives 1000, since the test is strict. A total of 2000 passes them
        // all and keeps the last one, 1000. The rows must stand in rising order for this.
        int64_t nextThreshold = rows.empty() ? 0 : threshold(rows.back());
        for (const std::vector<int>& row : rows) {
            if (threshold(row) > total) {
                nextThreshold = threshold(row);
                break;
            }
        }
        costRow.setVisible(true);
        costRow.at<Text>("txt1").setString(std::to_string(next ? cost(*next) : 0) + "    ");
        need.setString(formatText("（%s）", stringCfgCom.contentfmt("home_tips_5", now)));
        need.setTextColor(now == 0 ? kUnmetColour : kMetColour);
        if (Game.localDB->isResetDailyRecord("act_daily_red" + std::to_string(activityId))) {
            Game.localDB->setDailyRecord("act_daily_red" + std::to_string(activityId));
            Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
        }
        stateRow.at<Text>("txt1").setString(stringCfgCom.content("acti_rcg_total"));
        auto& count = stateRow.at<Text>("txt2");
        // Both amounts are divided by ten for display, in whole numbers: a total of 605 reads as
        // 60.
        count.setString(stringCfgCom.contentfmt("act_jubao_tip3", total / 10, nextThreshold / 10));
        count.setTextColor(Color::rgb(0xffffff));
    }
    stateRow.at<Text>("txt4").setString(std::to_string(owned));
    onClick(page.at("btn"), [this](Node& button) { onJuClicked(button); });
    for (auto [row, board] : {std::pair{&costRow, "imgTxt1Board"}, std::pair{&stateRow, "imgTxt2Board"}}) {
        // The new texts change the row's width, so it is laid out before the width is read for the
        // plate. A hidden row hides its plate too.
        row->refreshLayout();
        Node& plate = page.at(board);
        plate.setVisible(row->isVisible());
        plate.setContentWidth(row->getContentWidth() + kBoardMargin);
    }
}

// Tests everything again at the tap, because the page may have been drawn some time ago: casts
// left, the bowl's row, the VIP level or the recharge total, and last the money. Each test that
// fails ends in its own message or window, and nothing is sent.
void ActivityView::onJuClicked(Node& button) {
    // `initJubaopen` stores the activity's id as the button's tag.
    const int activityId = button.getTag();
    const ActivityRow* activity = ActivityConfig.find(activityId);
    const CornucopiaRow* bowl = CornucopiaConfig.find(activityId);
    if (!activity || activity->content.empty() || !bowl) return;
    const int contentId = activity->content.front();
    const int kind = ActivityContentConfig.at(contentId).type;
    const int left = db_.getRemainTimes(kind);
    if (left < 1) return Game.tipMsg(stringCfgCom.content("act_jubao_tip1"));
    const std::vector<int>* row = bowl->nextCast(left);
    if (!row) return Game.tipMsg(stringCfgCom.content("act_jubao_tip1"));
    const int64_t need = row->size() > 1 ? (*row)[1] : 0;
    const int64_t price = row->size() > 2 ? (*row)[2] : 0;
    if (kind == kVipBowlKind && Game.playerDB->getVip() < need) {
        Game.toolCom->openGainWayUI(AttrTriple(E_ROLE_ATTR_TYPE(kVipExpType), kVipExpCode, 1));
        return;
    }
    if (kind == kRechargeBowlKind) {
        const int64_t total = db_.getJuTotalRcg(kind);
        const int now = db_.JuNowRemainTimes(activityId, kRechargeBowlKind);
        // With the total short and no cast open, the player is offered a recharge for the missing
        // part: a need of 1000 against a total of 600 reads as 40 after the division by ten.
        if (total < need && now == 0) {
            Game.tinyCom->showModalDialog({.content = stringCfgCom.contentfmt("act_jubao_tip2", (need - total) / 10),
                                           .callback1 = {this, [](bool) {}},
                                           .callback2 = {this, [](bool) { Game.rcgCom->openRcgView(); }}});
            return;
        }
        // The total is reached here, yet no cast is open at the moment, so a recharge would not be
        // the answer and a plain message is shown.
        if (now == 0) return Game.tipMsg(stringCfgCom.content("act_jubao_tip1"));
    }
    if (Game.currencyDB->getGoldAndDiamond() < price) return Game.rcgCom->showRcgTips();
    // Blocked before the request goes out, so a second tap cannot send another cast while the
    // first is unanswered.
    ctrler_.blockTouches(kCastBlock);
    const auto played = [this](const s2c_bowl_cast& reply) {
        // A refused cast plays nothing; the block runs out by itself.
        if (reply.code != 0) return;
        if (auto* rig = dynamic_cast<Spine*>(at("panel/panContent/panAnim").getChildren().empty()
                                                 ? nullptr
                                                 : at("panel/panContent/panAnim").getChildren().front().get())) {
            rig->changeAnimation("tiao", false, "animation");
        }
        const int64_t rolled = reply.roll_num;
        // The rate comes in ten-thousandths: 15000 is 1.5.
        const double rate = reply.got_multi / 10000.0;
        // The controller keeps the pause: a cast is paid for, and its return shows even if the hub closes meanwhile.
        ActivityCom& ctrler = ctrler_;
        ctrler.doSthDelay(
            [&ctrler, rolled, rate] {
                // The reward is opened first and the views are redrawn after it; touches come back
                // last, once both are done.
                ctrler.openRewardText(rolled, rate);
                ctrler.refreshView();
                ctrler.unblockTouches();
            },
            kCastResultDelay);
    };
    // The two bowls have separate requests, but the same handler takes either reply.
    if (kind == kVipBowlKind) {
        ctrler_.c2sCasting(contentId, {this, played});
    } else {
        ctrler_.c2sDailyCasting(contentId, {this, played});
    }
}

void ActivityView::updateLog(const std::vector<std::string>& log, int kind) {
    // One list serves both bowls: a push for the bowl that is not shown waits for its page.
    if (log.empty() || kind != bowlKind_ || !at("panel/panContent").isVisible()) return;
    auto& list = at<ListView>("panel/panContent/lv");
    list.removeAllItems();
    // An entry that comes empty shows this template's text instead, if the row exists.
    const LanguageRow* line = LanguageConfig.find(kBowlLogTemplate);
    for (const std::string& entry : log) {
        const Ref<Widget> cell = at("itemTxt").deepClone<Widget>();
        cell->setVisible(true);
        Node& holder = cell->at("txt");
        holder.removeAllChildren();
        // The server writes each line from the log's template.
        Game.richTextUtil->createByParams({.content = entry.empty() && line ? line->content : entry,
                                           .richtext_type = E_CONTENT_TYPE::RECORD_FOR_ACT_LOG,
                                           .parentNode = &holder,
                                           .max_width = holder.getContentWidth()});
        list.pushBackCustomItem(cell);
    }
    list.doLayout();
}

// Splits an amount into the figures of a four-place counter, thousands first: 742 gives 0, 7, 4,
// 2. The first figure is not cut to one digit, so 12345 gives 12, 3, 4, 5.
std::array<int64_t, 4> ActivityView::getNumLst(int64_t total) {
    return {total / 1000, total / 100 % 10, total / 10 % 10, total % 10};
}

void ActivityView::onSubCbClicked(CheckBox& tab) {
    initFundPage(tab.getName() == "cb2" ? 2 : 1);
}

void ActivityView::initFundPage(int subTab) {
    const int fund = E_ACT_ID::FUND;
    std::vector<ActivityContent> own;
    std::vector<ActivityContent> everyone;
    // The fund's records come in one list and are split by id into the buyer's own rewards and
    // those for everyone.
    for (const ActivityContent& record : db_.getActData(fund)) {
        (record.content_id % kFundOwnBase < kFundOwnLimit ? own : everyone).push_back(record);
    }
    const auto claimable = [](const std::vector<ActivityContent>& list) {
        return int(std::ranges::count(list, ActState::CanSubmit, &ActivityContent::state));
    };
    Node& board = at("panel/panMid3");
    // The own rewards add to their badge only after the purchase, while the rewards for everyone
    // are counted in either case.
    const int ownRed = db_.isFundBought() ? claimable(own) : 0;
    const int allRed = claimable(everyone);
    for (auto [name, count] : {std::pair{"cb1", ownRed}, std::pair{"cb2", allRed}}) {
        Node& badge = board.at("panCb").at(name).at("pan");
        badge.setVisible(count > 0);
        badge.at<Text>("txt").setString(std::to_string(count));
    }
    // Remembered for the next redraw, when `initMid` selects the same sub-tab. A value other than
    // 2 falls back to 1.
    subCb_ = subTab == 2 ? 2 : 1;
    board.at("pan1").setVisible(subCb_ == 1);
    board.at("pan2").setVisible(subCb_ == 2);
    const std::array<int64_t, 4> digits = getNumLst(db_.getFundTotal());
    for (size_t at = 0; at < digits.size(); ++at) {
        // The labels count from 1, the figures from 0: `txtNum1` shows the thousands.
        board.at<Text>(formatText("pan2/txtNum%d", at + 1)).setString(std::to_string(digits[at]));
    }
    board.at("btnBuy").setVisible(!db_.isFundBought());
    // Before the purchase the board says who may buy; after it, how much of the fund is claimed and what is left.
    auto& buyTip = board.at<Text>("labBuyTip");
    buyTip.setVisible(!db_.isFundBought());
    buyTip.setString(stringCfgCom.contentfmt("jijin_tips_1", Game.playerDB->getVip()));
    auto& gotTip = board.at<Text>("pan1/labGotTip");
    // The rest is what the whole fund still holds: 1200 claimed out of 5000 leaves 3800.
    const int64_t got = ctrler_.getFundGot();
    gotTip.setVisible(db_.isFundBought());
    gotTip.setString(stringCfgCom.contentfmt("jijin_tips_2", got, kFundWhole - got));
    // The first sub-tab has a list of its own inside `pan1`, so the bottoms are hidden for it. The
    // second one borrows a bottom list through `initBottom3`.
    if (subCb_ == 1) {
        for (const char* bottom : {"panBottom", "panBottom2", "panBottom3"}) at("panel").at(bottom).setVisible(false);
        initSubLv(own);
    } else {
        initBottom3(fund, everyone, true);
    }
}

void ActivityView::initSubLv(const std::vector<ActivityContent>& own) {
    Node& pan1 = at("panel/panMid3/pan1");
    const std::optional<ActivityContent> next = db_.getNextData(E_ACT_ID::FUND);
    // The next reward of the fund may be one for everyone. This button serves the own rewards, so
    // it is lit only if the next one is both claimable and an own one.
    const bool nextIsOwn = next && next->content_id % kFundOwnBase < kFundOwnLimit;
    const bool ready = next && next->state == ActState::CanSubmit && nextIsOwn;
    auto& claim = pan1.at<Button>("btnGet");
    claim.setEnabled(ready);
    claim.at("effect").setVisible(ready && db_.isFundBought());
    // The next record is looked up again at the tap, since a claim may have moved it on after this
    // draw.
    onClick(claim, [this] {
        if (const std::optional<ActivityContent> now = db_.getNextData(E_ACT_ID::FUND)) {
            ctrler_.c2sGetReward(now->content_id);
        }
    });
    std::vector<ActivityContent> sorted = own;
    std::ranges::sort(sorted, {}, &ActivityContent::content_id);
    auto& list = pan1.at<ListView>("lv");
    // Steps left over from an earlier build hold older records and would write them over the cells
    // filled now.
    stopPendingCells();
    std::vector<Ref<Widget>> cells = list.getItems();
    // Cells are reused, not rebuilt. With 8 cells held and 5 rewards, the last 3 are removed and
    // the others filled again; missing ones are cloned in the steps below. `cells` is a copy, so
    // removing during the loop is sound.
    for (size_t at = sorted.size(); at < cells.size(); ++at) cells[at]->removeFromParent();
    const int focus = ready ? next->content_id : 0;
    Weak<ListView> target = &list;
    // Five cells go to a step. Twelve rewards take three: five at once, five after 0.033 s and two
    // after 0.066 s.
    for (size_t first = 0; first < sorted.size(); first += kFundCellsPerStep) {
        const auto step = [this, target, sorted, first, focus] {
            ListView* into = target.get();
            if (!into) return;
            for (size_t index = first; index < std::min(sorted.size(), first + kFundCellsPerStep); ++index) {
                std::vector<Ref<Widget>> now = into->getItems();
                // The list is read afresh for each index, because the cells added in this same
                // loop count as well. Only a new cell has to be shown and pushed.
                Ref<Widget> cell = index < now.size() ? now[index] : at("item2").deepClone<Widget>();
                if (index >= now.size()) {
                    cell->setVisible(true);
                    into->pushBackCustomItem(cell);
                }
                initItem2(*cell, sorted[index], int(index) + 1, sorted[index].content_id == focus);
            }
            into->doLayout();
        };
        if (first == 0) {
            step();
        } else {
            // Kept with its list, so that `stopPendingCells` can stop it when another build
            // begins.
            pendingCells_.emplace_back(&list, later(list, kCellStep * double(first / kFundCellsPerStep), {this, step}));
        }
    }
    list.doLayout();
}

void ActivityView::initItem2(Node& cell, const ActivityContent& record, int position, bool focused) {
    const ActivityContentRow& content = ActivityContentConfig.at(record.content_id);
    const char* slots[] = {"panGold", "panJingyuan"};
    for (size_t k = 0; k < std::size(slots); ++k) {
        Node& slot = cell.at(slots[k]);
        // The cell has room for two awards. A slot without one is hidden, and a third award would
        // not be shown.
        slot.setVisible(k < content.award.size());
        if (k < content.award.size()) decorator::addToolAttr(slot, content.award[k]);
    }
    cell.at<Text>("txtLv").setString(content.desc);
    const int64_t target = ctrler_.getTotalStep(record.content_id);
    auto& progress = cell.at<Text>("txtPgs");
    progress.setString(formatText("(%s/%s)", record.progress, target));
    const bool reached = record.progress >= target;
    progress.setTextColor(reached ? kProgressColour : kBelowColour);
    // Positions count from 1, so the first, third and fifth rows carry the plates and those
    // between stay bare.
    const bool odd = position % 2 == 1;
    cell.at("board_1").setVisible(odd);
    cell.at("board_2").setVisible(odd);
    cell.at("imgGot").setVisible(record.state == ActState::Finish);
    // Needs a limit above 0 that the progress has reached. A reward that still waits to be claimed
    // is not marked, though its purchases are used up.
    cell.at("sellOut").setVisible(content.buy_limit > 0 && record.progress >= content.buy_limit &&
                                  record.state != ActState::CanSubmit);
    cell.at("imgFocus").setVisible(focused && record.state == ActState::CanSubmit);
}

// Builds the rewards for everyone from a list the caller has already chosen, unlike `initBottom`,
// which can read the records itself. The fund's `view_type` of 3 leads to the third bottom.
void ActivityView::initBottom3(int activityId, const std::vector<ActivityContent>& list, bool /*force*/) {
    const int viewType = ActivityConfig.at(activityId).view_type;
    Node& panel = at("panel");
    for (const char* bottom : {"panBottom", "panBottom2", "panBottom3"}) panel.at(bottom).setVisible(false);
    Node& bottom = panel.at(viewType == 3 ? "panBottom3" : viewType == 2 ? "panBottom2" : "panBottom");
    bottom.setVisible(true);
    // Names the activity whose cells stand in the bottom list; `initBottom` compares against it to
    // decide whether a rebuild is needed.
    curActId_ = activityId;
    auto& lv = bottom.at<ListView>("lv");
    // Must come before the list is emptied: a pending step of the former build would otherwise add
    // its old cells to the new ones.
    stopPendingCells();
    lv.removeAllItems();
    Weak<ListView> target = &lv;
    // Two cells go to a step, so five records come at 0, 0.033 and 0.066 s. Each step holds a copy
    // of the records, as the caller's list is gone by the time it runs, and tests whether the list
    // widget still stands.
    for (size_t first = 0; first < list.size(); first += 2) {
        const auto step = [this, target, list, first] {
            ListView* into = target.get();
            if (!into) return;
            for (size_t at = first; at < std::min(list.size(), first + 2); ++at) {
                into->pushBackCustomItem(initSimpleItem(list[at]));
            }
            into->doLayout();
        };
        pendingCells_.emplace_back(&lv, later(lv, kCellStep * double(first / 2), {this, step}));
    }
}

// A plainer relative of `createSimpleItem` for the fund: it has no price, no remaining count and
// no countdown, and it colours the progress by whether the target is reached.
Ref<Widget> ActivityView::initSimpleItem(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const Ref<Widget> cell = at("itemDailyLogin").deepClone<Widget>();
    cell->setVisible(true);
    cell->setTag(id);
    cell->at<Text>("txtTitle").setString(content.desc);
    const int64_t target = ctrler_.getTotalStep(id);
    auto& progress = cell->at<Text>("txtPgs");
    progress.setString(stringCfgCom.contentfmt("common_cur_progress", record.progress, target));
    progress.setTextColor(record.progress >= target ? kProgressColour : kBelowColour);
    cell->at("btnGo").setVisible(record.state == ActState::Got);
    cell->at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell->at("got").setVisible(record.state == ActState::Finish);
    cell->at("sellOut").setVisible(false);
    cell->at("txtRemain").setVisible(false);
    cell->at("btnGo/img").setVisible(false);
    finishCell(*cell, progress, content);
    return cell;
}

// The common end of the simple cells. It expects a cell fresh from the template, because the
// rewards are added without clearing the old ones.
void ActivityView::finishCell(Node& cell, Text& progress, const ActivityContentRow& content) {
    const int id = content.id;
    ctrler_.updateActityItemDesBgStyle(cell.find("board"), id);
    ctrler_.updateActityItemGotoBtnStyle(cell.find("btnGo"), id);
    ctrler_.updateActityItemCountBgStyle(cell.find("panCountbg"), &progress, id);
    auto& rewards = cell.at("panAlign");
    for (const AttrTriple& thing : content.award) rewards.addChild(createRewardItem(thing));
    // Both buttons carry the content's id as their tag, which is how `onGoClicked` and
    // `onGetRewardClicked` learn what was pressed.
    cell.at("btnGo").setTag(id);
    cell.at("btnGet").setTag(id);
    onClick(cell.at("btnGo"), [this](Node& button) { onGoClicked(button); });
    onClick(cell.at("btnGet"), [this](Node& button) { onGetRewardClicked(button); });
}

void ActivityView::initAttendantAct(int activityId) {
    // An activity that holds both phases shows the one whose content is open.
    int kind = db_.getContentType(activityId);
    const auto [preview, active] = db_.getAttendantActContentId();
    // A preview id is preferred when there is one. If the content found belongs to another
    // activity, the kind of this activity's own first content stays in force.
    const ActivityContentRow* running = ActivityContentConfig.find(preview != 0 ? preview : active);
    if (running && running->activity_id == activityId) kind = running->type;
    updateAttendantActView(activityId, kind);
}

void ActivityView::updateAttendantActView(int activityId, int kind) {
    // Kept for the cards, whose taps read it at that moment and so follow a change of phase.
    attKind_ = kind;
    Node& panel = at("panel");
    for (const char* bottom : {"panBottom", "panBottom2", "panBottom3"}) panel.at(bottom).setVisible(false);
    // Must run before the rest: on a new activity it resets `m_nCurSelectAtt`, which decides the
    // state of the button at the end.
    initAttendanActView(activityId, kind);
    Node& page = panel.at("panAttendantAct");
    page.setVisible(true);
    const ActivityRow& activity = ActivityConfig.at(activityId);
    const std::vector<int> options =
        activity.content.empty() ? std::vector<int>{} : ActivityContentConfig.at(activity.content.front()).param;
    const int chosen = db_.get4pick1AttendantId();
    for (int i = 1; i <= kPickCards; ++i) {
        const bool has = i <= int(options.size());
        // Marks the choice already made. A stored choice of 0 means none, so no card is marked
        // then.
        page.at(formatText("panAttendant%d/imgChose", i))
            .setVisible(has && chosen != 0 && options[size_t(i - 1)] == chosen);
    }
    Node& show = page.at("panShow");
    for (Node* hidden : {&page.at("btnSelectAtt"), &show.at("panPreview"), &show.at("panAct"), &page.at("labTips")}) {
        hidden->setVisible(false);
    }
    auto& phase = show.at<Text>("panTime/txt3");
    // In the preview phase the button for choosing is shown; in the active phase a line of text
    // takes its place.
    if (kind == E_ACT_CONTENT_KIND::PICK_PREVIEW) {
        show.at("panPreview").setVisible(true);
        phase.setString(stringCfgCom.content("act_att_tips6"));
        page.at("btnSelectAtt").setVisible(true);
    } else {
        page.at("labTips").setVisible(true);
        show.at("panAct").setVisible(true);
        phase.setString(stringCfgCom.content("act_att_tips7"));
    }
    const int pending = m_nCurSelectAtt;
    // The button works only for a card that is not the stored choice. Cards count from 1 and
    // options from 0, so card 2 is `options[1]`; a pending value of 0 means that no card is
    // selected.
    const bool differs = pending >= 1 && pending <= int(options.size()) && options[size_t(pending - 1)] != chosen;
    page.at<Button>("btnSelectAtt").setEnabled(differs);
}

void ActivityView::initAttendanActView(int activityId, int /*kind*/) {
    // Despite its name the field holds an activity's id. A second call for the same activity
    // changes nothing, so a redraw keeps the card the player has selected and the countdown that
    // runs.
    if (m_bInitAttActContentId == activityId) return;
    m_bInitAttActContentId = activityId;
    Node& page = at("panel/panAttendantAct");
    m_nCurSelectAtt = 0;
    page.at<ImageView>("panShow/ImgActShow").loadTexture(ActivityConfig.path(activityId, &ActivityRow::bgPath));
    const ActivityRow& activity = ActivityConfig.at(activityId);
    const std::vector<int> options =
        activity.content.empty() ? std::vector<int>{} : ActivityContentConfig.at(activity.content.front()).param;
    const int chosen = db_.get4pick1AttendantId();
    for (int i = 1; i <= kPickCards; ++i) {
        Node& card = page.at(formatText("panAttendant%d", i));
        const bool has = i <= int(options.size());
        // The layout has four cards; those beyond the number of options are hidden and get no
        // handlers.
        card.setVisible(has);
        if (!has) continue;
        const int tid = options[size_t(i - 1)];
        card.at<ImageView>("imgAttRole").loadTexture(formatText("uires/active/attendant/%d.png", tid));
        CCAttendantActSelect::drawMarks(card, tid);
        card.at("imgFrame").setVisible(tid == chosen);
        // The stored choice starts out as the selected card, so the button stays off until another
        // one is tapped.
        if (tid == chosen) m_nCurSelectAtt = i;
        // The phase may change while the page stands: the tap reads it then.
        onClick(card, [this, i, options] { onSelectAttendant(i, options, attKind_); });
        // An attendant the player owns opens its details; for one not owned the ways to gain it
        // are shown. The picture button and the name share this handler.
        const auto detail = [tid] {
            if (Game.attendantDB->isHaveAttendant(tid)) return Game.attendantCom->openAttendantDetailUI(tid);
            Game.wardsCom->openRecruitUI(tid, RecruitMode::SHOW_GAIN_WAY);
        };
        onClick(card.at("btnDetail"), detail);
        onClick(card.at("labName"), detail);
    }
    onClick(page.at("btnSelectAtt"), [this, options] { onClickChoseAttendant(options); });
    // The countdown of the activity shown before would go on writing to the same labels.
    page.stopAction(attCountdown_);
    const auto tick = [this, activityId, &page] {
        const ActivityRow* row = ActivityConfig.find(activityId);
        const auto now = int64_t(TimeUtil.getCurTimeStamp());
        // Stays 0 for a time type other than 1 and 2. Type 1 ends at a fixed time, unless the
        // phase has an earlier or later expiry of its own in its record.
        int64_t left = 0;
        if (row && row->time_type == 1) left = saturatingSub(row->end_time, now);
        // A phase that ends before its activity says so in its record.
        const auto [preview, active] = db_.getAttendantActContentId();
        const ActivityContent* phase = db_.getActContent(preview != 0 ? preview : active);
        if (row && row->time_type == 1 && phase && phase->id == activityId && phase->expire_time > 0) {
            left = saturatingSub(phase->expire_time, now);
        }
        // For this type the end is counted from the server's opening, and one second is taken off.
        // The subtractions saturate, so extreme times from the config cannot wrap around.
        if (row && row->time_type == 2)
            left = saturatingSub(saturatingSub(Game.playerDB->getServerOpenTimeAfter(row->end_time), int64_t{1}), now);
        // Past the end the clock stands at zero and does not run into negative figures.
        left = std::max<int64_t>(0, left);
        Node& time = page.at("panShow/panTime");
        // Hours are not turned into days: 93784 seconds read as 26, 03 and 04.
        time.at<Text>("labhour").setString(formatText("%02d", left / 3600));
        time.at<Text>("labmin").setString(formatText("%02d", left / 60 % 60));
        time.at<Text>("labsec").setString(formatText("%02d", left % 60));
    };
    // The first call fills the labels at once, without waiting for the first beat of the schedule.
    tick();
    attCountdown_ = page.runAction(act::every(1, {this, tick}));
}

void ActivityView::onSelectAttendant(int index, const std::vector<int>& options, int kind) {
    if (index == m_nCurSelectAtt) return;
    // The choice is closed in the active phase, so a tap on another card gets a message and the
    // selection stays.
    if (kind == E_ACT_CONTENT_KIND::PICK_ACTIVE) return Game.tipMsg(stringCfgCom.content("act_att_tips10"));
    Node& page = at("panel/panAttendantAct");
    // The old frame is cleared only for a real card: 0 stands for no selection and has no node.
    if (m_nCurSelectAtt >= 1 && m_nCurSelectAtt <= kPickCards) {
        page.at(formatText("panAttendant%d/imgFrame", m_nCurSelectAtt)).setVisible(false);
    }
    m_nCurSelectAtt = index;
    page.at(formatText("panAttendant%d/imgFrame", index)).setVisible(true);
    // Follows the same rule as the page's redraw: a card that equals the stored choice cannot be
    // sent again.
    const bool differs = index <= int(options.size()) && options[size_t(index - 1)] != db_.get4pick1AttendantId();
    page.at<Button>("btnSelectAtt").setEnabled(differs);
}

void ActivityView::onClickChoseAttendant(const std::vector<int>& options) {
    // With no card selected, or one beyond the options, nothing is sent and the player is told so.
    if (m_nCurSelectAtt < 1 || m_nCurSelectAtt > int(options.size())) {
        return Game.tipMsg(stringCfgCom.content("act_att_tips5"));
    }
    const auto [preview, active] = db_.getAttendantActContentId();
    // The active phase has begun since the button was drawn, and the request below is meant for
    // the preview content.
    if (active > 0) return;
    ctrler_.reqActivity4pick1(preview, options[size_t(m_nCurSelectAtt - 1)],
                              {this, [this](int code) {
                                   // A refused choice has its own message from the network layer.
                                   if (code == 0) Game.tipMsg(stringCfgCom.content("act_att_tips8"));
                                   // Redraws after a refusal too, so that the cards and the button
                                   // again follow the stored choice.
                                   initTop(false);
                               }});
}

// ---- The board's content list

void ActivityView::stopPendingCells() {
    // Cells still to come of the last build stop, whichever board's list they were for.
    for (const auto& [list, pending] : std::exchange(pendingCells_, {})) {
        // The exchange empties `pendingCells_` before the loop, so the next build starts with
        // none. A list that is already gone took its actions along and is skipped.
        if (Node* node = list.get()) node->stopAction(pending);
    }
}

// Finds the bottom list that belongs to the activity's `view_type`. An embedded page brings its
// own content and has none, hence the null.
ListView* ActivityView::boardList(int activityId) {
    const int viewType = ActivityConfig.at(activityId).view_type;
    if (viewType == VIEW_FOR_PAGE) return nullptr;
    const char* bottom = viewType == 2 ? "panBottom2" : viewType == 3 ? "panBottom3" : "panBottom";
    return &at("panel").at(bottom).at<ListView>("lv");
}

// Shows the activity's bottom list and rebuilds its cells only when there is a reason: another
// activity, a new record or `force`. Records passed by the caller take the place of the stored
// ones.
void ActivityView::initBottom(int activityId, std::optional<std::vector<ActivityContent>> list, bool force) {
    Node& panel = at("panel");
    for (const char* bottom : {"panBottom", "panBottom2", "panBottom3"}) panel.at(bottom).setVisible(false);
    ListView* lv = boardList(activityId);
    if (!lv) return;
    lv->getParent()->setVisible(true);
    lv->setVisible(true);
    std::vector<ActivityContent> records = list ? std::move(*list) : db_.getActData(activityId);
    if (activityId == E_ACT_ID::UPDATE_NOTICE) {
        // Claimable records come first, then those under way, then the finished ones, with the id
        // deciding between equals. A claimable id 7 therefore stands before a finished id 5.
        const auto rank = [](const ActivityContent& record) {
            switch (record.state) {
                case ActState::CanSubmit: return 1;
                case ActState::Got: return 2;
                case ActState::Finish: return 3;
                default: return 4;
            }
        };
        std::ranges::sort(records, {},
                          [&](const ActivityContent& record) { return std::pair(rank(record), record.content_id); });
    } else if (activityId == E_ACT_ID::SUPPLY) {
        std::ranges::sort(records, {}, [](const ActivityContent& record) {
            // Supplies that can be claimed or still have some `left_time` stand before the others;
            // inside each group the id decides.
            const bool first = record.state == ActState::CanSubmit || record.left_time > 0;
            return std::pair(first ? 0 : 1, record.content_id);
        });
    }
    bool changed = false;
    for (const ActivityContent& record : records) {
        // The flag is read and cleared in one pass over the records, so a new record causes one
        // rebuild and not one at each later draw.
        changed = changed || record.isNew;
        db_.clearNew(record.content_id);
    }
    // The same activity without news keeps its cells. The bottom was shown above, before this
    // return, because every call hides all three first.
    if (activityId == curActId_ && !force && !changed) return;
    curActId_ = activityId;
    stopPendingCells();
    lv->removeAllItems();
    lv->setBounceEnabled(!isPictureHeader(activityId));
    Weak<ListView> target = lv;
    for (size_t at = 0; at < records.size(); ++at) {
        const int n = int(at) + 1;
        // The record is copied into the step, since `records` no longer exists when a delayed step
        // runs.
        const auto build = [this, target, activityId, n, record = records[at]] {
            ListView* into = target.get();
            if (!into) return;
            // A record may give no cell, one cell or, for login days, many. The templates are
            // hidden, so each clone has to be made visible.
            for (const Ref<Widget>& cell : createItem(record.content_id, activityId, record, n)) {
                cell->setVisible(true);
                cell->setPosition({0, 0});
                into->pushBackCustomItem(cell);
            }
            into->doLayout();
        };
        // Whole division pairs the cells: the first is built at once, the second and third after
        // 0.033 s, the fourth and fifth after 0.066 s. The top of the list is filled first.
        const double delay = double(n / 2) * kCellStep;
        if (delay <= 0) {
            build();
        } else {
            pendingCells_.emplace_back(lv, later(*lv, delay, {lv, build}));
        }
    }
    // Lays out what was built at once; each delayed step does the same for its own cells.
    lv->doLayout();
}

std::vector<Ref<Widget>> ActivityView::createItem(int contentId, int /*activityId*/, const ActivityContent& record,
                                                  int /*n*/) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    // Keeps a record without a config row away from the builders below, which look the row up with
    // `at`.
    if (!content) return {};
    switch (content->type) {
        case Kind::Target:
        case Kind::DailyCount:
        case Kind::PricedPack:
        case Kind::ProductPack: return {createSimpleItem(record)};
        case Kind::GiftCode: return {createExchangeItem(record)};
        case Kind::LoginDays: return createSignInItems(record);
        case Kind::Goto: return {createGotoItem(record)};
        case Kind::CopyText: return {createCopyItem(record)};
        case Kind::RmbPack: return {createRMBItem(record)};
        case Kind::Exchange: return {createExchangeItem2(record)};
        // Other kinds, such as the bowls and the attendant choice, have pages of their own and no
        // list cell.
        default: return {};
    }
}

namespace {

// Sets the starting point for a cell: one widget for each of the three states and neither a
// sold-out mark nor a remaining count. Builders call it first and then switch on what their kind
// needs, so calling it later would undo that.
void showStates(Node& cell, ActState state) {
    cell.at("btnGo").setVisible(state == ActState::Got);
    cell.at("btnGet").setVisible(state == ActState::CanSubmit);
    cell.at("got").setVisible(state == ActState::Finish);
    cell.at("sellOut").setVisible(false);
    cell.at("txtRemain").setVisible(false);
}

}  // namespace

Ref<Widget> ActivityView::createSimpleItem(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const Ref<Widget> cell = at("itemDailyLogin").deepClone<Widget>();
    cell->setTag(id);
    const int64_t remaining = std::max<int64_t>(0, content.buysLeft(record.progress));
    const int64_t target = ctrler_.getTotalStep(id);
    auto& progress = cell->at<Text>("txtPgs");
    // A product pack shows `left_time` as a number of rewards. For the other kinds the progress is
    // capped at the target: 12 of 10 reads as 10 of 10.
    progress.setString(content.type == Kind::ProductPack
                           ? formatText("奖励次数:%s", record.left_time)
                           : stringCfgCom.contentfmt("common_cur_progress", std::min(record.progress, target), target));
    cell->at<Text>("txtTitle").setString(content.desc);
    showStates(*cell, record.state);
    auto& goText = cell->at<Text>("btnGo/txt");
    goText.setString(ctrler_.getGoLabel(id));
    auto& icon = cell->at<ImageView>("btnGo/img");
    icon.setVisible(false);
    // A priced pack turns the go button into a price tag with the icon and amount of its first
    // cost. Without a cost it shows 1, in line with the single diamond that `onGoClicked` then
    // names as the price.
    if (content.type == Kind::PricedPack) {
        const AttrList costs = content.costs();
        if (!costs.empty()) {
            icon.loadTexture(Game.attrCom->getIcon(costs.front()));
            icon.setVisible(true);
        }
        goText.setString("   " + std::to_string(costs.empty() ? 1 : costs.front().num));
        progress.setString(formatText("剩余次数(%s/%s)", remaining, content.buy_limit));
        const bool stamped = id == kStampedPricedPack;
        cell->at("got").setVisible(stamped && record.state == ActState::Finish);
        // Sold out needs all three: no purchase left, not the stamped pack, and a state other than
        // `Got`, whose go button would still be showing.
        cell->at("sellOut").setVisible(remaining == 0 && !stamped && record.state != ActState::Got);
    }
    if (content.type == Kind::DailyCount) {
        auto& remain = cell->at<Text>("txtRemain");
        // For this kind `left_time` is a count of what is left today and not a time.
        remain.setString(formatText("今日剩余(%s/%s)", record.left_time, content.buy_limit));
        remain.setVisible(true);
    }
    progress.setTextColor(kProgressColour);
    finishCell(*cell, progress, content);
    // Comes after the states and buttons are set, because it may switch the buttons off.
    initTime(*cell, record);
    return cell;
}

Ref<Widget> ActivityView::createRMBItem(const ActivityContent& record) {
    const ActivityContentRow& content = ActivityContentConfig.at(record.content_id);
    // A pack without a product cannot be bought for money and is drawn as a simple cell.
    if (content.recharge_id == 0) return createSimpleItem(record);
    const Ref<Widget> cell = at("itemDailyLogin").deepClone<Widget>();
    cell->setTag(record.content_id);
    cell->at<Text>("txtTitle").setString(content.desc);
    cell->at("txtRemain").setVisible(false);
    const RechargeRow* product = RechargeConfig.find(content.recharge_id);
    cell->at<Text>("btnGo/txt").setString("￥" + std::to_string(product ? product->rmb : 0));
    cell->at("btnGo/img").setVisible(false);
    auto& progress = cell->at<Text>("txtPgs");
    progress.setTextColor(kProgressColour);
    // A limited pack counts its purchases and can run out; an unlimited one hides the count. Each
    // of the two binds its own purchase to the go button.
    if (content.buy_limit_type != 0) {
        initRMBItem1(*cell, record);
    } else {
        initRMBItem2(*cell, record);
    }
    // `finishCell` is not used here, since it would bind the go button to `onGoClicked` in place
    // of the purchase bound above. The rest of its work is repeated: styles, rewards and the claim
    // button.
    ctrler_.updateActityItemDesBgStyle(cell->find("board"), record.content_id);
    ctrler_.updateActityItemGotoBtnStyle(cell->find("btnGo"), record.content_id);
    ctrler_.updateActityItemCountBgStyle(cell->find("panCountbg"), &progress, record.content_id);
    initTime(*cell, record);
    auto& rewards = cell->at("panAlign");
    for (const AttrTriple& thing : content.award) rewards.addChild(createRewardItem(thing, content.discount));
    cell->at("btnGet").setTag(record.content_id);
    onClick(cell->at("btnGet"), [this](Node& button) { onGetRewardClicked(button); });
    return cell;
}

void ActivityView::initRMBItem1(Node& cell, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    auto& progress = cell.at<Text>("txtPgs");
    const int64_t remaining = content.buysLeft(record.progress);
    const std::string_view key = packLimitKey(content.buy_limit_type);
    // The countdown limit puts only `left_time` into its text; the other known limits take the
    // remaining count and the limit. A limit type without a text key falls back to the daily
    // wording.
    if (content.buy_limit_type == kCountdownLimit) {
        progress.setString(stringCfgCom.contentfmt(std::string(key), record.left_time));
    } else if (!key.empty()) {
        progress.setString(stringCfgCom.contentfmt(std::string(key), remaining, content.buy_limit));
    } else {
        progress.setString(formatText("每日限购（%s/%s）", remaining, content.buy_limit));
    }
    cell.at("sellOut").setVisible(false);
    // For the countdown limit a waiting claim comes first. Without one, `left_time` decides: 2
    // shows the buy button, 0 the sold-out mark. The claimed stamp is never used here.
    if (content.buy_limit_type == kCountdownLimit) {
        cell.at("got").setVisible(false);
        cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
        const bool buyable = record.state != ActState::CanSubmit && record.left_time > 0;
        cell.at("btnGo").setVisible(buyable);
        cell.at("sellOut").setVisible(record.state != ActState::CanSubmit && !buyable);
    } else {
        cell.at("btnGo").setVisible(record.state == ActState::Got);
        cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
        cell.at("got").setVisible(record.state == ActState::Finish);
    }
    onClick(cell.at("btnGo"), [this, id] { onBuyRmbPack(id, true); });
}

void ActivityView::initRMBItem2(Node& cell, const ActivityContent& record) {
    const int id = record.content_id;
    // An unlimited pack can be bought again after it is finished, so the button stays beside the
    // stamp.
    cell.at("btnGo").setVisible(record.state == ActState::Got || record.state == ActState::Finish);
    cell.at("txtPgs").setVisible(false);
    cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell.at("got").setVisible(record.state == ActState::Finish);
    cell.at("sellOut").setVisible(false);
    onClick(cell.at("btnGo"), [this, id] { onBuyRmbPack(id, false); });
}

// Both purchase buttons end here. The controller's own check comes first, then the limit, and only
// then is the recharge asked for.
void ActivityView::onBuyRmbPack(int contentId, bool limited) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content || !ctrler_.checkActCanBuy(contentId)) return;
    if (limited) {
        // The stored record is read at the tap and not the one the cell was drawn from: a limit of
        // 3 that was reached in the meantime stops the purchase.
        const ActivityContent* record = db_.getActContent(contentId);
        if (record && record->progress >= content->buy_limit) return Game.tipMsg("无剩余购买次数");
    }
    Game.rcgCom->reqRcg(content->recharge_id, true);
}

void ActivityView::initTime(Node& cell, const ActivityContent& record) {
    auto& time = cell.at<Text>("txtTime");
    const int64_t expire = record.expire_time;
    // A record without an expiry shows no countdown and goes straight on to the purchase
    // conditions.
    time.setVisible(expire > 0);
    if (expire > 0) {
        time.setTextColor(kCountdownColour);
        const bool finished = record.state == ActState::Finish;
        // Writes the label and returns the seconds left, which may be negative; the text itself
        // stops at zero. With 3725 seconds left it reads 01:02:05. A finished record keeps the
        // label hidden while the count goes on.
        const auto tick = [expire, finished](Text& label) {
            const int64_t left = saturatingSub(expire, int64_t(TimeUtil.getCurTimeStamp()));
            const int64_t shown = std::max<int64_t>(0, left);
            label.setString(formatText("剩余%02d:%02d:%02d", shown / 3600, shown / 60 % 60, shown % 60));
            label.setVisible(left > 0 && !finished);
            return left;
        };
        // Fills the label now; the schedule below takes over from the next second.
        tick(time);
        Weak<Node> owner = &cell;
        // The schedule runs on the cell, since the label hides once the time is up.
        Weak<Node> label = &time;
        cell.runAction(act::every(1, {&cell, [label, tick, owner] {
                                          auto* shown = dynamic_cast<Text*>(label.get());
                                          // At exactly 0 the label just hides. The cell leaves on
                                          // the first tick below 0, about a second later.
                                          if (!shown || tick(*shown) >= 0) return;
                                          Node* gone = owner.get();
                                          if (!gone) return;
                                          // Leaves its list a moment later, outside the list's own layout pass.
                                          later(*gone, kLeaveDelay,
                                                {gone, [owner] {
                                                     // Looks upward for the list that holds the cell, at
                                                     // whatever depth. A cell outside a list stays where
                                                     // it is. Both the cell and the label are held
                                                     // weakly, because a rebuild may remove them first.
                                                     Node* cell = owner.get();
                                                     ListView* list = nullptr;
                                                     for (Node* up = cell ? cell->getParent() : nullptr; up && !list;
                                                          up = up->getParent()) {
                                                         list = dynamic_cast<ListView*>(up);
                                                     }
                                                     if (!list) return;
                                                     cell->removeFromParent();
                                                     list->doLayout();
                                                 }});
                                      }}));
        // An expired cell is about to leave its list, so its conditions are not worked out.
        if (expire < int64_t(TimeUtil.getCurTimeStamp())) return;
    }
    const AttrList& conditions = ActivityContentConfig.at(record.content_id).buy_con;
    if (conditions.empty()) return;
    // Unmet conditions show their reason on the cell and switch its buttons off.
    const bool met = bool(Game.checkConditionList(conditions));
    auto& limit = cell.at<Text>("txtLimit");
    limit.setVisible(!met);
    if (!met) limit.setString(Game.gameSystemCom->getDissatisfyStr(conditions));
    for (const char* name : {"btnGet", "btnGo"}) {
        auto& button = cell.at<Widget>(name);
        // The condition can only switch a button off: one that was disabled before stays so even
        // when the conditions are met.
        button.setEnabled(button.isEnabled() && met);
    }
}

Ref<Widget> ActivityView::createGotoItem(const ActivityContent& record) {
    const int id = record.content_id;
    const Ref<Widget> cell = at("itemGoto").deepClone<Widget>();
    cell->setTag(id);
    auto& button = cell->at<Button>("btnGoto");
    // These two contents get the recharge wording and the larger button; the others keep the
    // template's size.
    const bool recharge = id == kRechargeGotoContent || id == kSpendGotoContent;
    button.at<Text>("txt").setString(stringCfgCom.content(recharge ? "task_goto1" : "task_goto"));
    if (recharge) button.setContentSize(kPictureGotoSize);
    button.setTag(id);
    onClick(button, [this](Node& pressed) { onGoClicked(pressed); });
    return cell;
}

Ref<Widget> ActivityView::createCopyItem(const ActivityContent& record) {
    const Ref<Widget> cell = at("itemGoto").deepClone<Widget>();
    cell->setTag(record.content_id);
    // Copying the official account's name belongs to the welfare hub's twin of this cell.
    cell->at<Text>("btnGoto/txt").setString(stringCfgCom.content("act_copy_number"));
    return cell;
}

// The gift code cell. The text field is held weakly by both handlers, which look it up again when
// they run.
Ref<Widget> ActivityView::createExchangeItem(const ActivityContent& record) {
    const int id = record.content_id;
    const Ref<Widget> cell = at("itemcdk").deepClone<Widget>();
    cell->setTag(id);
    cell->at<Text>("txtTitle").setString(ActivityContentConfig.at(id).desc);
    Weak<Node> field = &cell->at("txtField");
    onClick(cell->at("btnPaste"), [field](Node& button) {
        auto& paste = static_cast<Widget&>(button);
        // The clipboard is asked for now and read half a second later, to give the platform time
        // to deliver it. The button stays off in between, so taps cannot start several reads at
        // once.
        paste.setEnabled(false);
        platform_util::delayGetFromClipboard();
        Weak<Node> held = &button;
        later(button, kPasteDelay, {&button, [field, held] {
                                        if (auto* again = dynamic_cast<Widget*>(held.get())) again->setEnabled(true);
                                        if (auto* input = dynamic_cast<TextField*>(field.get())) {
                                            input->setString(platform_util::pasteFromClipboard());
                                        }
                                    }});
    });
    onClick(cell->at("btnExchange"), [this, id, field] {
        auto* input = dynamic_cast<TextField*>(field.get());
        ctrler_.c2sExchangeGift(id, input ? input->getString() : "");
    });
    return cell;
}

// Lays out a trade in one row: the costs, an equal sign, then the awards. The children are added
// in the order in which they are to stand.
Ref<Widget> ActivityView::createExchangeItem2(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const Ref<Widget> cell = at("itemExchange").deepClone<Widget>();
    const int64_t remaining = std::max<int64_t>(0, content.buysLeft(record.progress));
    const bool limited = content.buy_limit_type != 0;
    cell->setTag(id);
    cell->at<Text>("txtTitle").setString(content.desc);
    const std::string_view key = exchangeLimitKey(content.buy_limit_type);
    cell->at<Text>("txtLeftCount")
        .setString(key.empty() ? "" : stringCfgCom.contentfmt(std::string(key), remaining, content.buy_limit));
    Node& row = cell->at("panList");
    row.removeAllChildren();
    for (const AttrTriple& cost : content.costs()) {
        const Ref<Node> item = at("itemExchangeCell").deepClone<Node>();
        item->setVisible(true);
        decorator::addToolAttr(*item, cost);
        const int64_t owned = Game.getNum(cost);
        auto& number = item->at<Text>("txtNum");
        number.setString(formatText("%d/%d", owned, cost.num));
        // Shows what is owned against what is needed: 3 of 5 is drawn in the short colour, 5 of 5
        // in the other.
        number.setTextColor(owned >= cost.num ? kEnoughColour : kShortColour);
        row.addChild(item);
    }
    const Ref<Node> equal = at("itemEqual").deepClone<Node>();
    equal->setVisible(true);
    row.addChild(equal);
    for (const AttrTriple& award : content.award) {
        const Ref<Node> item = at("itemExchangeCell").deepClone<Node>();
        item->setVisible(true);
        decorator::addToolAttr(*item, award);
        // The owned and needed count makes sense for costs only, so the awards hide it.
        item->at("txtNum").setVisible(false);
        row.addChild(item);
    }
    // Only a limited trade can sell out. Without a limit the button stays, whatever the remaining
    // count says.
    cell->at("btnExchange").setVisible(remaining > 0 || !limited);
    cell->at("imgSellOut").setVisible(limited && remaining == 0);
    // The controller checks the trade at the tap; the figures drawn here play no part in it.
    onClick(cell->at("btnExchange"), [this, id] { ctrler_.onCheckExechange(id); });
    return cell;
}

// Makes one cell for each day logged in so far, all from a single record. They share its id, state
// and progress and differ in the day's rewards.
std::vector<Ref<Widget>> ActivityView::createSignInItems(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const int64_t target = ctrler_.getTotalStep(id);
    std::vector<Ref<Widget>> cells;
    // No account logs in on more days than ten years hold; a count beyond that is no real one and gets no more cells.
    constexpr int kMostLoginDays = 3660;
    // A login count of 7 gives seven cells. A count of 0 gives none, and the record then has no
    // place in the list.
    const int days = std::min(db_.getLoginCount(), kMostLoginDays);
    for (int day = 1; day <= days; ++day) {
        const Ref<Widget> cell = at("itemDailyLogin").deepClone<Widget>();
        cell->setTag(id);
        cell->at<Text>("txtTitle").setString(content.desc);
        auto& progress = cell->at<Text>("txtPgs");
        progress.setString(stringCfgCom.contentfmt("common_cur_progress", record.progress, target));
        progress.setTextColor(kProgressColour);
        showStates(*cell, record.state);
        cell->at("btnGo/img").setVisible(false);
        ctrler_.updateActityItemDesBgStyle(cell->find("board"), id);
        ctrler_.updateActityItemGotoBtnStyle(cell->find("btnGo"), id);
        ctrler_.updateActityItemCountBgStyle(cell->find("panCountbg"), &progress, id);
        auto& rewards = cell->at("panAlign");
        // A day without a row still gets its cell, only with no rewards in it.
        if (const ActivityLoginRow* row = ActivityLoginConfig.find(day)) {
            for (const AttrTriple& thing : row->award) rewards.addChild(createRewardItem(thing));
        }
        cell->at("btnGo").setTag(id);
        cell->at("btnGet").setTag(id);
        onClick(cell->at("btnGo"), [this](Node& button) { onGoClicked(button); });
        onClick(cell->at("btnGet"), [this](Node& button) { onGetRewardClicked(button); });
        cells.push_back(cell);
    }
    return cells;
}

Ref<Widget> ActivityView::createRewardItem(const AttrTriple& thing, int discount) {
    const Ref<Widget> cell = at("itemRwd").deepClone<Widget>();
    cell->setVisible(true);
    decorator::addToolAttr(*cell, thing);
    Node& badge = cell->at("ext");
    badge.setVisible(discount > 0);
    // The discount is printed as the price in tenths, as is usual in Chinese: 8 reads as 8折, a
    // fifth off. With 0 the badge is hidden.
    if (discount > 0) badge.at<Text>("txt").setString(std::to_string(discount) + "折");
    return cell;
}

// Serves the go button of several kinds, told apart by the content behind the button's tag: a
// priced pack is bought after a confirmation, a product pack goes to the recharge, and the others
// jump to another part of the game.
void ActivityView::onGoClicked(Node& button) {
    const int id = button.getTag();
    const ActivityContentRow* content = ActivityContentConfig.find(id);
    if (!content) return;
    if (content->type == Kind::PricedPack) {
        if (!ctrler_.checkActCanBuy(id)) return;
        const AttrList costs = content->costs();
        const AttrTriple price = costs.empty() ? AttrTriple(E_CURRENCY_ATTR::DIAMOND, 1) : costs.front();
        // One action serves both the dialog's confirmation and its direct path, so the pack is
        // bought in the same way through either.
        const auto confirmed = [this, id] {
            ctrler_.c2sGetReward(id, {this, [this](int) {
                                          // The next build of the board starts afresh.
                                          curActId_ = 0;
                                          requestRefresh();
                                      }});
        };
        ctrler_.tryShowModalDialog(
            {.content = formatText("是否花费%s，购买礼包？", std::to_string(price.num) + Game.attrCom->getName(price)),
             .callback2 = {this, [confirmed](bool) { confirmed(); }},
             .directCallback = {this, confirmed}},
            Value(kBuySuffix));
        return;
    }
    if (content->type == Kind::ProductPack) {
        // The first element of `value` is the product to buy; with none, the tap does nothing.
        if (!content->value.empty()) Game.rcgCom->reqRcg(content->value.front(), true);
        return;
    }
    Game.gameSystemCom->Goto(content->Goto);
}

void ActivityView::onGetRewardClicked(Node& button) {
    // The tag holds the content's id, stored when the cell was built.
    ctrler_.c2sGetReward(button.getTag());
}
