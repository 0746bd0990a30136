/*
 * Lets the player pick an event day and one of its tabs, and shows the activity's contents or the
 * goods with buttons to claim, go or buy. The chosen day and tab are the shared state: the refresh
 * methods read them and look up configs and records afresh, so a choice is stored before they run.
 * The time refresh also notes whether the shown activity has ended, which the request for ended
 * activities relies on, so it goes first. Server notices lead back into the same refreshes, and
 * the end notice closes the page.
 */
#include "ui/sevenDay/SevenDayUI.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivitySevenConfig.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/seven_day.h"
#include "protocol/shop.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/sevenDay/SevenDayDays.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"

namespace {

constexpr int kTabs = 4;
constexpr double kTabGap = 3;
constexpr double kJumpDelay = 0.1;
constexpr Color kTimeColor{255, 210, 0};
constexpr Color kOverColor{236, 10, 10};

// Gives the activity id in the tab's slot, or 0 when the slot is empty or the tab is the goods
// tab.
int slotOf(const ActivitySevenRow& row, int tab) {
    switch (tab) {
        case 1: return row.activity_id_1;
        case 2: return row.activity_id_2;
        case 3: return row.activity_id_3;
        default: return 0;
    }
}

}  // namespace

// Starts on the capped open day, so that after the event's last day the page still opens on a day
// of the event.
SevenDayUI::SevenDayUI(BaseCom* ctrler) : UIer(ctrler), day_(Game.sevenDayDB->getOpenDay()) {
    loadLayout("ui/sevenDay/sevenDayUI");
    days_.attach(at("panMain/panShowList"), {at("itemDay")}, {this, &SevenDayUI::fillDay});
    contents_.attach(at("panMain/panContentView1/panView2/lv"), {at("panItem"), 8}, {this, &SevenDayUI::fillContent});
    for (int tab = 1; tab <= kTabs; ++tab) {
        onClick(formatText("panMain/panSubBtnList/btn%s", tab), [this, tab] { selectTab(tab); });
    }
    onClick("panAward", [] { Game.sevenDayCom->openSevenDayAwardUI(); },
            {.touchBegan = {this, [](Widget& panel) { panel.setBright(1.2); }},
             .touchCancel = {this, [](Widget& panel) { panel.setBright(1); }}});
    onClick("btnBuy", [this] {
        const ActivitySevenRow* row = ActivitySevenConfig.find(day_);
        const ShopItemData* goods = row ? Game.shopDB->getShopItemDataById(row->shop_id) : nullptr;
        if (goods) Game.shopCom->onBtnBuyClicked(*goods);
    });
    onNotify({cmd::ShopData, cmd::SevenDayData}, [this] { rebuildAll(); });
    onNotify({cmd::ActivityUpdate}, [this] { refreshContent(); });
    onNotify({cmd::SevenDayEnd}, [this] { onClose(); });
    scheduleUpdate();
    rebuildAll();
    // Needs rebuildAll before it, whose refreshTime sets endedActivity_.
    askEndedActivity();
    if (const std::optional<int> position = seven_day::positionToShow(day_)) {
        doSthDelay(
            [this, at = *position] {
                // The captured position is named `at` and hides the member function of that name,
                // hence `this->at`.
                this->at<ListView>("panMain/panShowList").jumpToItem(at, {0.5, 0}, {0.5, 0});
            },
            kJumpDelay);
    }
}

// Also runs on the server's end notice, so listeners hear of the close whichever way it comes
// about.
void SevenDayUI::onClose() {
    Game.dispatchCustomEvent(GlobalEvent::ON_SEVEN_DAY_CLOSE);
    destroy();
}

void SevenDayUI::rebuildAll() {
    refreshGoods();
    refreshDayList();
    refreshTabs();
    refreshHead();
    refreshTime();
    refreshContent();
}

int SevenDayUI::selectedActivity() const {
    const ActivitySevenRow* row = ActivitySevenConfig.find(day_);
    if (!row) return 0;
    return slotOf(*row, tab_ == SHOP ? ACT_1 : tab_);
}

void SevenDayUI::refreshDayList() {
    days_.setDataList(Game.sevenDayDB->getActIds());
}

void SevenDayUI::fillDay(Node& entry, const int& day, int) {
    seven_day::drawDayEntry(entry, day, day_, Game.sevenDayDB->checkDayRed(day));
    onClick(entry, [this, day] { selectDay(day); });
}

void SevenDayUI::selectDay(int day) {
    // A locked day only gives the tip; the selection stays as it was.
    if (!Game.sevenDayDB->checkDayOpen(day)) return Game.tipMsg("暂未开启");
    day_ = day;
    // A day without an activity in the selected slot shows its goods.
    if (tab_ != SHOP && selectedActivity() == 0) tab_ = SHOP;
    refreshDayList();
    refreshTabs();
    refreshHead();
    refreshTime();
    // Reads what refreshTime has just found for the new day, so the two can't be swapped.
    askEndedActivity();
    refreshContent();
}

// Shows the tabs that the day has and packs them from the left. The goods tab shows even without a
// config row, while an activity tab needs a slot that isn't 0.
void SevenDayUI::refreshTabs() {
    const ActivitySevenRow* row = ActivitySevenConfig.find(day_);
    double left = 0;
    for (int tab = 1; tab <= kTabs; ++tab) {
        auto& button = at<Button>(formatText("panMain/panSubBtnList/btn%s", tab));
        const int activity = row ? slotOf(*row, tab) : 0;
        const bool shown = tab == SHOP || activity != 0;
        button.setVisible(shown);
        // Skipped before `left` moves on, so a hidden tab leaves no gap.
        if (!shown) continue;
        const std::string title = tab == SHOP ? "超值划算" : ActivityConfig.get(activity).name;
        button.at<Text>("txt").setString(title);
        button.at<Text>("panFocus/txtFocus").setString(title);
        const bool red = tab == SHOP ? Game.sevenDayDB->checkShopCanBuy(day_, row ? row->shop_id : 0)
                                     : Game.sevenDayDB->checkActCanGetAward(day_, activity);
        button.at("imgRed").setVisible(red);
        const bool current = tab == tab_;
        // The current tab takes no touch, so it can't be selected again.
        button.setTouchEnabled(!current);
        button.setEnabled(!current);
        button.at("txt").setVisible(!current);
        button.at("panFocus").setVisible(current);
        // The position is that of the anchor, so the anchor's share of the width is added to the
        // left edge. With two buttons 100 wide and anchors at 0.5, the first sits at 50, `left`
        // becomes 103 and the second sits at 153.
        button.setPositionX(left + button.getAnchorPoint().x * button.getContentSize().width);
        left += button.getContentSize().width + kTabGap;
    }
}

void SevenDayUI::selectTab(int tab) {
    if (tab == SHOP) {
        // Set before the day list and the tabs are redrawn, since this recounts the day dots and
        // checkShopCanBuy is false from here on.
        Game.sevenDayDB->setSevenShopCheck(true);
        refreshDayList();
    }
    // The refreshes below work from the stored tab, so it changes before they run.
    tab_ = tab;
    refreshTime();
    askEndedActivity();
    refreshTabs();
    at("panMain/panContentView1").setVisible(tab != SHOP);
    at("panMain/panContentView2").setVisible(tab == SHOP);
    refreshHead();
    refreshContent();
}

void SevenDayUI::refreshHead() {
    at("panMain/panContentView1").setVisible(tab_ != SHOP);
    at("panMain/panContentView2").setVisible(tab_ == SHOP);
    Node& head = at("panMain/panContentView1/panShow");
    // An empty slot has id 0; when no row is found, the texts and the picture are blanked instead
    // of keeping those of the last choice.
    const ActivityRow* activity = ActivityConfig.find(selectedActivity());
    head.at<Text>("labName").setString(activity ? activity->name : "");
    head.at<Text>("labDesc").setString(activity ? activity->desc : "");
    head.at<ImageView>("imgBg").loadTexture(activity && !activity->bg.empty() ? activity->bgPath() : "");
    head.at<Text>("panAward/labValue")
        .setString(formatText("%s/%s", Game.sevenDayDB->getSevenDayPoint(), Game.sevenDayDB->getMaxPoint()));
    head.at("panAward/imgRed").setVisible(Game.sevenDayDB->getSevenDayPointRed());
}

void SevenDayUI::onSecondEvent(double) {
    refreshTime();
}

// Besides the label, this keeps endedActivity_: the id of the shown activity once its time is
// over, otherwise 0.
void SevenDayUI::refreshTime() {
    auto& label = at<Text>("panMain/panContentView1/panShow/panTime/labTime");
    const ActivityRow* activity = ActivityConfig.find(selectedActivity());
    if (!activity) {
        label.setString("");
        endedActivity_ = 0;
        return;
    }
    const double opened = double(Game.playerDB->getServerOpenTime());
    // The config gives days counted from 1, with the end day included. An activity from day 1 to
    // day 3 starts at the server's opening time and ends one second before three full days have
    // passed.
    const double start = opened + double(activity->start_time - 1) * kSecondsPerDay;
    const double end = opened + double(activity->end_time) * kSecondsPerDay - 1;
    if (TimeUtil.getCurTimeStamp() < end) {
        label.setString(formatText("%s - %s", TimeUtil.FormatTime1(start), TimeUtil.FormatTime1(end)));
        label.setTextColor(kTimeColor);
        endedActivity_ = 0;
    } else {
        label.setString(stringCfgCom.content("act_over"));
        label.setTextColor(kOverColor);
        endedActivity_ = activity->id;
    }
}

// Asks once for each ended activity while this view lives. The set belongs to the view, so opening
// the page again allows a new request.
void SevenDayUI::askEndedActivity() {
    if (endedActivity_ == 0 || askedEnded_.contains(endedActivity_)) return;
    askedEnded_.insert(endedActivity_);
    Game.actCom->c2s_activity_infobyId(endedActivity_);
}

void SevenDayUI::refreshContent() {
    const ActivityRow* activity = ActivityConfig.find(selectedActivity());
    std::vector<ActContent> open, claimed;
    for (const int contentId : activity ? activity->content : std::vector<int>{}) {
        const ActContent* record = Game.actCom->getDB().getActContent(contentId);
        // A content without a record shows as a placeholder of state 0.
        ActContent row =
            record ? *record : ActContent{.id = activity->id, .content_id = contentId, .state = ActState{}};
        (row.state == ActState::Finish ? claimed : open).push_back(row);
    }
    // Higher states come first and equal states go by id. Contents 12 and 11 in one state are
    // listed as 11, 12, and a placeholder's 0 falls below any positive state.
    std::ranges::stable_sort(open, [](const ActContent& a, const ActContent& b) {
        if (a.state != b.state) return int(a.state) > int(b.state);
        return a.content_id < b.content_id;
    });
    open.insert(open.end(), claimed.begin(), claimed.end());
    // Has to be read before the list is moved away below.
    at("panMain/panContentView1/panView2/panEmpty").setVisible(open.empty());
    contents_.setDataList(std::move(open));
}

// Draws one content from its config row and its record. A placeholder shows a disabled go button
// and nothing to claim; otherwise the state picks between the claim button, the go button and the
// claimed mark.
void SevenDayUI::fillContent(Node& row, const ActContent& record, int) {
    const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
    const bool placeholder = int(record.state) == 0;
    row.at<Text>("labName").setString(content ? content->desc : "");
    const std::string progress =
        formatText("当前进度：%s/%s", record.progress, Game.actCom->getTotalStep(record.content_id));
    for (const char* label : {"labDesc1", "labDesc2"}) {
        row.at<Text>(label).setString(progress);
    }
    row.at("labDesc1").setVisible(!placeholder);
    auto& awards = row.at<ListView>("lv");
    // Drops the cells of an earlier fill, which the new ones would otherwise follow.
    awards.removeAllItems();
    for (const AttrTriple& thing : content ? content->award : AttrList{}) {
        const Ref<Widget> cell = at("itemAward_1").deepClone<Widget>();
        decorator::addToolAttr(*cell, thing);
        awards.pushBackCustomItem(cell);
    }
    auto& get = row.at<Button>("btnGet");
    auto& go = row.at<Button>("btnGo");
    if (placeholder) {
        get.setVisible(false);
        row.at("imgGot").setVisible(false);
        go.setVisible(true);
        go.setEnabled(false);
    } else {
        get.setVisible(record.state == ActState::CanSubmit);
        get.setEnabled(record.state == ActState::CanSubmit);
        go.setVisible(record.state != ActState::CanSubmit && record.state != ActState::Finish);
        const ActivityRow* window = ActivityConfig.find(record.id);
        const int openDay = Game.shopDB->getOpenDate();
        // Both ends count: with a window from day 2 to day 4, the button works on days 2, 3 and 4.
        // Without a config row it stays disabled.
        go.setEnabled(window && window->start_time <= openDay && openDay <= window->end_time);
        row.at("imgGot").setVisible(record.state == ActState::Finish);
    }
    // The handlers outlive this call, so they capture the id and not the `record` reference.
    const int contentId = record.content_id;
    onClick(get, [this, contentId] { Game.actCom->c2sGetReward(contentId, {this, [this](int) { onClaimed(); }}); });
    onClick(go, [contentId] {
        if (const ActivityContentRow* target = ActivityContentConfig.find(contentId)) {
            Game.gameSystemCom->Goto(target->Goto);
        }
    });
}

// Runs when the claim's callback comes, whatever number it carries. The dots are recounted first,
// because the day list and the award panel read the stored counts.
void SevenDayUI::onClaimed() {
    Game.sevenDayDB->initRed();
    refreshContent();
    refreshDayList();
    refreshTabs();
    at("panMain/panContentView1/panShow/panAward/imgRed").setVisible(Game.sevenDayDB->getSevenDayPointRed());
}

void SevenDayUI::refreshGoods() {
    Node& panel = at("panMain/panContentView2");
    const ActivitySevenRow* row = ActivitySevenConfig.find(day_);
    const ShopItemData* goods = row ? Game.shopDB->getShopItemDataById(row->shop_id) : nullptr;
    // Without goods the item, the button and the condition are hidden, and the rest is left alone
    // because it reads from `goods`.
    panel.at("panShopItem").setVisible(goods != nullptr);
    panel.at("btnBuy").setVisible(goods != nullptr);
    panel.at("labShopCondition").setVisible(goods != nullptr);
    if (!goods) return;
    decorator::addToolAttr(panel.at("panShopItem/panItem"), AttrTriple::item(goods->tool_tid, goods->count));
    // Either price list may be empty, and front() must not be called on an empty one. Of several
    // prices only the first shows.
    if (!goods->price.empty()) decorator::addToolAttr(panel.at("panShopItem/panCost/panPrice"), goods->price.front());
    if (!goods->discount_price.empty()) {
        decorator::addToolAttr(panel.at("panShopItem/panCost2/panPrice"), goods->discount_price.front());
    }
    panel.at<Button>("btnBuy").setEnabled(Game.sevenDayDB->checkDayOpen(day_));
    panel.at<Text>("labShopCondition").setString(formatText("限购%s次，买到就是赚到", goods->max_value));
    auto& tips = panel.at<Text>("panShopItem/panTips/txtTips");
    auto& count = panel.at<Text>("panShopItem/panTips/labTips");
    auto& condition = panel.at<Text>("panShopItem/labCondition");
    Game.shopCom->dealWithCondition(tips, count, condition, *goods, Color::rgb(0xa74ad6), Color::rgb(0xec0a0a));
    // Set after dealWithCondition, so these visibilities hold whatever that call did to the
    // labels.
    tips.setVisible(true);
    count.setVisible(true);
    condition.setVisible(false);
}
