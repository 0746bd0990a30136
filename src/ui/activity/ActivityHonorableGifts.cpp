/*
 * Shows one activity as a page with two tabs, recharge packs and a currency shop, each with its
 * own list. Choosing a tab stores it and redraws; a notification redraws the tab that is showing.
 * updateView takes the activity's records from the store, keeps those whose sub_type matches the
 * tab and hands them to that tab's list, which fills its rows through one of the two fill methods.
 * Taps on a row go out through the activity and recharge components, and the page itself keeps no
 * copy of the records.
 */
#include "ui/activity/ActivityHonorableGifts.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/decorator.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

/// The cells stand this far apart.
constexpr double kRowGap = 10;
/// The shop's currency.
constexpr AttrTriple kShopCurrency{E_CURRENCY_ATTR::ASSESTS_16};
/// The pack limits that have words of their own: a day, a week.
constexpr int kDailyLimit = 1;
constexpr int kWeeklyLimit = 5;

}  // namespace

// The recharge list builds its rows from the template that the caller hands in, while the shop
// list uses the layout's own shopItem. Both lists have to be attached before the first tab is
// selected, because the tab's callback leads to updateView, which fills them.
activityHonorableGifts::activityHonorableGifts(Node& cellTemplate, Node& rewardTemplate, int activityId, Node* bar)
    : rewardTemplate_(rewardTemplate), activityId_(activityId), bar_(bar) {
    loadLayout("ui/activity/activityHonorableGifts");
    // A page of the hub: no dark layer, and taps beside its widgets reach the hub.
    storeViewType(ViewType::pageScr);
    rechargeRows_.attach(
        at("panMain/panActList/lvActListRcg"), {cellTemplate, kRowGap},
        {this, [this](Node& row, const ActivityContent& record, int) { fillRechargeRow(row, record); }});
    shopRows_.attach(at("panMain/panActList/lvActListShop"), {at("shopItem"), kRowGap},
                     {this, [this](Node& row, const ActivityContent& record, int) { fillShopRow(row, record); }});
    // The key ends in the tab's number, read at the tap, so the help follows the tab that is
    // showing then.
    onClick("panMain/panActList/btnHelp", [this] {
        common_util::openComContentUI(
            {.desc = stringCfgCom.content("act_honorable_tips" + std::to_string(int(curTab_)))});
    });
    // Makes the same selection as the page opens with.
    onClick("panMain/panActList/panTop/panCurrency/btnAdd",
            [this] { at("panMain/panCb").component<RadioDecorator>().setRadioSelected(Value(1), true); });
    RadioDecorator::decorate(at("panMain/panCb"), {.callback = {this,
                                                                [this](CheckBox& tab, bool) {
                                                                    onTab(tab.getName() == "cb2"
                                                                              ? HonorGiftTab::eShop
                                                                              : HonorGiftTab::eRecharge);
                                                                }}})
        .setRadioSelected(Value(1), true);
}

void activityHonorableGifts::onEnter() {
    UIer::onEnter();
    setPosition({0, 0});
    fixParentSize();
}

// The topic is not looked at: whatever arrives redraws the page, so the rows, the currency and the
// red mark stay in step with the store.
void activityHonorableGifts::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    updateView();
}

// The tab is stored first because updateView and initTop read it to choose the list and the
// header.
void activityHonorableGifts::onTab(HonorGiftTab tab) {
    curTab_ = tab;
    updateView();
}

// Keeps the store's order, so claimable contents stay on top. The enum's numbers are compared with
// sub_type in the table and also end the help text's key, so they cannot be renumbered on their
// own.
std::vector<ActivityContent> activityHonorableGifts::rowsOf(HonorGiftTab tab) const {
    std::vector<ActivityContent> rows;
    for (const ActivityContent& record : Game.actCom->getDB().getActData(activityId_)) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        if (content && content->sub_type == int(tab)) rows.push_back(record);
    }
    return rows;
}

// Only the visible list gets new data; the hidden one keeps its old rows until its tab is chosen,
// which comes through here again.
void activityHonorableGifts::updateView() {
    const bool recharge = curTab_ == HonorGiftTab::eRecharge;
    Node& lists = at("panMain/panActList");
    lists.at("lvActListRcg").setVisible(recharge);
    lists.at("lvActListShop").setVisible(!recharge);
    (recharge ? rechargeRows_ : shopRows_).setDataList(rowsOf(curTab_));
    initTop();
    // The mark on the first tab follows the red count of the whole activity, whichever tab is
    // open.
    at("panMain/panCb/cb1/pan").setVisible(Game.actCom->getDB().getUnGotNum(activityId_) > 0);
}

void activityHonorableGifts::initTop() {
    const bool recharge = curTab_ == HonorGiftTab::eRecharge;
    Node& top = at("panMain/panActList/panTop");
    top.at<ImageView>("imgShow").loadTexture(recharge ? "uires/bg/bg_hd210.png" : "uires/bg/bg_hd211.png");
    Node& time = top.at("panTime");
    time.setVisible(recharge);
    if (recharge) {
        time.at<Text>("txtTime_").setString(stringCfgCom.content("act_time"));
        const ActTimeText shown = Game.actCom->getShowTime(activityId_, std::nullopt, true);
        auto& label = time.at<Text>("txtTime");
        label.setString(shown.text);
        label.setTextColor(shown.color);
        const ActivityRow* activity = ActivityConfig.find(activityId_);
        // A coordinate that the table leaves out becomes 0: a time_pos of {120} puts the panel at
        // (120, 0).
        const auto coordinate = [&](size_t index) {
            return activity && index < activity->time_pos.size() ? double(activity->time_pos[index]) : 0.0;
        };
        time.setPosition({coordinate(0), coordinate(1)});
    }
    Node& currency = top.at("panCurrency");
    currency.setVisible(!recharge);
    // The amount is read anew at each redraw, so a purchase shows as soon as a notification
    // reaches the page.
    if (!recharge) {
        const int64_t owned = Game.currencyDB->getCurrencyValueByType(kShopCurrency.subtype);
        currency.at<Text>("labNum").setString(common_util::unitConvert(Value(owned)));
        decorator::initTinyIconAndTips(currency.at("imgIcon"), kShopCurrency.withNum(owned));
    }
}

// The state decides which one of three widgets shows: Got the buy button, CanSubmit the claim
// button, Finish the "got" mark. Every visibility is set both ways, so a row filled again for
// another record keeps nothing of the earlier state.
void activityHonorableGifts::fillRechargeRow(Node& row, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    // Limits other than the daily and weekly ones have no sentence of their own and show as bare
    // numbers, such as "2/5" for 2 left of 5.
    const char* format = content.buy_limit_type == kDailyLimit    ? "act_honorable_count1"
                         : content.buy_limit_type == kWeeklyLimit ? "act_honorable_count2"
                                                                  : nullptr;
    const int64_t left = content.buysLeft(record.progress);
    auto& progress = row.at<Text>("txtPgs");
    progress.setString(format ? stringCfgCom.contentfmt(format, left, content.buy_limit)
                              : formatText("%d/%d", left, content.buy_limit));
    row.at<Text>("txtTitle").setString(content.desc);
    Node& buy = row.at("btnGo");
    buy.setVisible(record.state == ActState::Got);
    const RechargeRow* product = RechargeConfig.find(content.recharge_id);
    if (Text* price = buy.find<Text>("txt")) {
        // A content without a matching product shows a price of 0.
        price->setString(stringCfgCom.contentfmt("act_honorable_count4", product ? product->rmb : 0));
    }
    if (Node* mark = buy.find("img")) mark->setVisible(false);
    // Holds copies of the two numbers, not the record: the record is a reference into the list's
    // data and may be gone by the time of the tap.
    onClick(buy, [id, product = content.recharge_id] {
        if (!Game.actCom->checkActCanBuy(id)) return;
        Game.rcgCom->reqRcg(product, true);
    });
    row.at("got").setVisible(record.state == ActState::Finish);
    Node& claim = row.at("btnGet");
    claim.setVisible(record.state == ActState::CanSubmit);
    onClick(claim, [id] { Game.actCom->c2sGetReward(id); });
    // These parts belong to the cell template but are not used on this page.
    for (const char* hidden : {"sellOut", "txtRemain", "txtTime", "txtLimit"}) row.at(hidden).setVisible(false);
    Game.actCom->updateActityItemDesBgStyle(row.find("board"), id);
    Game.actCom->updateActityItemGotoBtnStyle(&buy, id);
    Game.actCom->updateActityItemCountBgStyle(row.find("panCountbg"), &progress, id);
    Node& rewards = row.at("panAlign");
    // The rewards of an earlier fill have to go first, or they would pile up. A ListView manages
    // its cells as items, so it is emptied through its own call and laid out again after the loop.
    if (auto* list = dynamic_cast<ListView*>(&rewards)) {
        list->removeAllItems();
    } else {
        rewards.removeAllChildren();
    }
    for (const AttrTriple& thing : content.award) {
        const Ref<Widget> cell = rewardTemplate_.deepClone<Widget>();
        cell->setVisible(true);
        decorator::addToolAttr(*cell, thing);
        // The badge is optional in the template. The discount belongs to the content, so each of
        // its rewards shows the same one.
        if (Node* badge = cell->find("ext")) {
            badge->setVisible(content.discount > 0);
            if (content.discount > 0) {
                badge->at<Text>("txt").setString(stringCfgCom.contentfmt("shop_discount_str", content.discount));
            }
        }
        rewards.addChild(cell);
    }
    if (auto* list = dynamic_cast<ListView*>(&rewards)) list->doLayout();
}

// Here btnGet buys, whereas in a recharge row it claims. It shows in the Got state, and Finish
// replaces it with the "got" mark.
void activityHonorableGifts::fillShopRow(Node& row, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    row.at<Text>("txtTitle").setString(content.desc);
    row.at<Text>("txtPgs").setString(
        stringCfgCom.contentfmt("act_honorable_count3", content.buysLeft(record.progress), content.buy_limit));
    row.at("got").setVisible(record.state == ActState::Finish);
    Node& buy = row.at("btnGet");
    buy.setVisible(record.state == ActState::Got);
    onClick(buy, [this, id] { buyShopItem(id); });
    // The row has one reward cell, so the first award alone gives the icon, the name and the
    // name's colour.
    if (!content.award.empty()) {
        const AttrTriple& first = content.award.front();
        decorator::addToolAttr(row.at("itemAward"), first);
        auto& name = row.at<Text>("labName");
        name.setString(Game.attrCom->getName(first));
        name.setTextColor(Game.attrCom->getNameColor(first));
    }
    Node& costs = row.at("panCost");
    // Emptied before the loop, so that filling the row again does not add a second set of costs.
    costs.removeAllChildren();
    for (const AttrTriple& cost : content.costs()) {
        // Each cost gets its own copy of the layout's costItem, made visible whatever the
        // template's own setting.
        const Ref<Node> item = at("costItem").deepClone<Node>();
        item->setVisible(true);
        decorator::initTinyIconAndTips(item->at("imgIcon"), cost);
        item->at<Text>("labNum").setString(common_util::unitConvert(Value(cost.num)));
        costs.addChild(item);
    }
    Node& discount = row.at("boardDiscount");
    discount.setVisible(content.discount > 0);
    if (content.discount > 0) {
        discount.at<Text>("discount").setString(stringCfgCom.contentfmt("shop_discount_str", content.discount));
    }
}

// Works from the id alone and looks the content up at the tap, so the costs checked are those of
// the table and a content without a row does nothing.
void activityHonorableGifts::buyShopItem(int contentId) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content) return;
    // A shortage opens the recharge prompt or the way to obtain what is lacking, and sends nothing.
    if (!Game.checkEnoughAndTips(content->costs())) return;
    Game.actCom->c2sExchangeGift(contentId, "");
}
