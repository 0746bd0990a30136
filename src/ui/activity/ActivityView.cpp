#include "ui/activity/ActivityView.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/RankCommonListConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/ChannelInfo.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityPages.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/recharge/RechargeCom.h"
#include "util/platform_util.h"

namespace {

/// The focused tab's pictures stand this much higher.
constexpr double kFocusLift = 10;
constexpr double kScrollDelay = 0.01;
constexpr double kRestoreDelay = 0.0001;
constexpr double kPasteDelay = 0.5;
/// The product that buys the growth fund.
constexpr int kFundProduct = 999;
/// Pages whose header keeps its picture's size and hides the name.
constexpr int kPictureHeaders[] = {9005, 9006};
constexpr const char* kFocusParts[] = {"imgBoard", "imgIcon", "imgFocus", "imgUnFocus"};
/// Each hub confirms its purchases apart from the other views of the controller.
constexpr int kBuySuffix = 2;

namespace Kind {
constexpr int GiftCode = 2;
constexpr int PricedPack = 15;
constexpr int Exchange = 25;
}  // namespace Kind

bool isPictureHeader(int activityId) {
    return std::ranges::find(kPictureHeaders, activityId) != std::end(kPictureHeaders);
}

/// The first cost triple of a priced pack's `param`.
AttrTriple priceOf(const ActivityContentRow& content) {
    const AttrList costs = content.costs();
    return costs.empty() ? AttrTriple(E_CURRENCY_ATTR::DIAMOND, 1) : costs.front();
}

}  // namespace

ActivityView::ActivityView(ActivityCom* ctrler, std::optional<int> activityId)
    : UIer(ctrler), ctrler_(*ctrler), db_(ctrler->getDB()) {
    curActIdx_ = ctrler_.getActIdx(activityId).value_or(ctrler_.getCanSubmitActivityIdx().value_or(1));
    loadLayout("ui/activity/activityView", ViewType::fullScr);
    RadioDecorator::decorate(at("panel/panTop/panLv/lv"),
                             {.callback = {this, [this](CheckBox& tab, bool) { onActClicked(tab); }}});
    RadioDecorator::decorate(at("panel/panMid3/panCb"), {.callback = {this, [this](CheckBox& tab, bool) {
                                                                          subCb_ = tab.getName() == "cb2" ? 2 : 1;
                                                                          initFundPage(subCb_);
                                                                      }}});
    onClick("panel/panMid3/btnBuy", [] { Game.rcgCom->reqRcg(kFundProduct, true); });
    onLayoutClick("onNextClicked", [this] { onNextClicked(); });
    for (const char* board : {"panMid", "panMid2", "panMid3"}) at("panel").at(board).setVisible(false);
    onNotify({cmd::ActivityInvestmentAward, cmd::ActivityFund}, [this] { initTop(false); });
    initTop(true);
    listenCustomEvent(GlobalEvent::ON_ACT_UPDATE, [this] { refresh(); });
}

bool ActivityView::showsRed(int activityId) const {
    return db_.getUnGotNum(activityId) > 0 || (isCheckReadAct(activityId) && !ctrler_.isRead(activityId));
}

void ActivityView::initTop(bool first) {
    const std::vector<int> ids = ctrler_.getActIds();
    auto& strip = at<ListView>("panel/panTop/panLv/lv");
    auto& tabs = strip.component<RadioDecorator>();
    auto& model = at<CheckBox>("itemAct");
    model.at("effect_img").setVisible(false);
    model.at("imgFocus").setVisible(false);
    tabs.updateRadioItems(
        int(ids.size()),
        [&](CheckBox& tab, int index) {
            const int id = ids[size_t(index)];
            const ActivityRow& activity = ActivityConfig.at(id);
            tab.at<ImageView>("imgIcon").loadTexture(ActivityConfig.path(id, &ActivityRow::iconPath));
            tab.at<Text>("txt").setString(activity.name);
            tab.at<Text>("txtFocus").setString(activity.name);
            tab.at("panRed").setVisible(showsRed(id));
            tab.at("panRed/txt").setVisible(false);
            tab.setTag(id);
        },
        model);
    strip.doLayout();
    const std::vector<Ref<CheckBox>> members = tabs.getRadioChildren();
    if (members.empty()) return;
    // A list that shrank below the remembered position focuses its first tab.
    if (curActIdx_ < 1 || curActIdx_ > int(members.size())) curActIdx_ = 1;
    CheckBox& focused = *members[size_t(curActIdx_ - 1)];
    tabs.setRadioSelected(focused, false);
    onActClicked(focused);
    if (first) {
        doSthDelay(
            [this, index = curActIdx_ - 1] {
                at<ListView>("panel/panTop/panLv/lv").jumpToItem(index, {0, 1}, {0, 1});
            },
            kScrollDelay);
    }
    if (Node* series = pan4_.get()) series->component<SeriesRcg>().refresh();
}

void ActivityView::onActClicked(CheckBox& tab) {
    const int id = tab.getTag();
    const std::vector<Ref<CheckBox>> tabs = at("panel/panTop/panLv/lv").component<RadioDecorator>().getRadioChildren();
    const auto position = std::ranges::find_if(tabs, [&](const Ref<CheckBox>& member) { return member.get() == &tab; });
    if (position != tabs.end()) curActIdx_ = int(position - tabs.begin()) + 1;
    if (isCheckReadAct(id) && !ctrler_.isRead(id)) ctrler_.c2sRead(id);
    if (id == E_ACT_ID::FIRST_RECHARGE_GIFT) {
        Game.localDB->setDailyRecord("act_daily_red" + std::to_string(id));
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
    }
    setFocusEffect(tab);
    initMid(id);
    db_.setActCheckRed(id, false);
    tab.at("panRed").setVisible(showsRed(id));
}

void ActivityView::setFocusEffect(CheckBox& tab) {
    CheckBox* previous = curCb_.get();
    if (previous == &tab) return;
    if (previous) {
        previous->at("effect_img").setVisible(false);
        previous->at("imgFocus").setVisible(false);
        for (const char* part : kFocusParts) {
            Node& node = previous->at(part);
            node.setPositionY(node.getPositionY() - kFocusLift);
        }
    }
    for (const char* part : kFocusParts) {
        Node& node = tab.at(part);
        node.setPositionY(node.getPositionY() + kFocusLift);
    }
    tab.at("effect_img").setVisible(true);
    tab.at("imgFocus").setVisible(true);
    curCb_ = &tab;
}

void ActivityView::initMid(int activityId) {
    Node& panel = at("panel");
    for (const char* board : {"panMid", "panMid2", "panMid3"}) panel.at(board).setVisible(false);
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
        if (!pan4_) {
            const Ref<Node> series = make<Node>();
            series->setName("pan4");
            series->setAnchorPoint({0, 0});
            series->setPosition({0, 0});
            panel.addChild(series);
            pan4_ = series.get();
            SeriesRcg::decorate(*series, *this).refresh();
        }
        SeriesRcg& series = pan4_->component<SeriesRcg>();
        series.setId(activityId);
        series.initSeries(activityId);
        return;
    }
    if (activityId == E_ACT_ID::FUND && ctrler_.getFundRed()) {
        ctrler_.setFundRed(false);
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
        return initTop(false);
    }
    actId_ = activityId;
    if (kind == kVipBowlKind || kind == kRechargeBowlKind) {
        hideBottoms();
        return initJubaopen(activityId, kind);
    }
    if (viewType == 3) {
        at("panel/panMid3/panCb").component<RadioDecorator>().setRadioSelected(Value(subCb_), true);
        panel.at("panMid3").setVisible(true);
        return;
    }
    Node& board = panel.at(viewType == 2 ? "panMid2" : "panMid");
    board.setVisible(true);
    initHeader(board, activityId);
    initBottom(panel.at(viewType == 2 ? "panBottom2" : "panBottom"), activityId);
}

void ActivityView::initHeader(Node& board, int activityId) {
    const ActivityRow& activity = ActivityConfig.at(activityId);
    board.at<Text>("panTime/txtTime_").setString(stringCfgCom.content("act_time"));
    board.at<Text>("txtActName").setString(activity.name);
    board.at<Text>("txtContent")
        .setString(activityId == E_ACT_ID::OFFICIAL_ACCOUNT ? formatText(activity.desc, g_channelInfo().weixin)
                                                            : activity.desc);
    auto& background = board.at<ImageView>("imgBg");
    background.loadTexture(ActivityConfig.path(activityId, &ActivityRow::bgPath));
    if (!isPictureHeader(activityId)) {
        background.setContentSize(board.getContentSize());
        background.setPosition({board.getContentWidth() / 2, board.getContentHeight() / 2});
    }
    auto& time = board.at<Text>("panTime/txtTime");
    const ActTimeText shown = ctrler_.getShowTime(activityId, std::nullopt, true);
    time.setString(shown.text);
    time.setTextColor(shown.color);
    if (isPictureHeader(activityId)) {
        time.setTextColor(Color::rgb(0xfff1d5));
        board.at("txtActName").setVisible(false);
    } else if (&board == &at("panel/panMid2")) {
        board.at("txtActName").setVisible(true);
    }
    Node& timePanel = board.at("panTime");
    const auto coordinate = [&](size_t index) {
        return index < activity.time_pos.size() ? double(activity.time_pos[index]) : 0.0;
    };
    if (!activity.time_pos.empty()) timePanel.setPosition({coordinate(0), coordinate(1)});
    scheduleLeftTime(activityId, time);
}

void ActivityView::scheduleLeftTime(int activityId, Node& txtTime) {
    stopAction(countdown_);
    countdown_ = {};
    if (ActivityConfig.at(activityId).time_type != 3) return;
    Weak<Node> label = &txtTime;
    countdown_ = runAction(act::every(1, {this, [this, activityId, label] {
                                              auto* text = dynamic_cast<Text*>(label.get());
                                              if (!text) return;
                                              const ActTimeText shown = ctrler_.getShowTime(activityId);
                                              text->setString(shown.text);
                                              text->setTextColor(shown.color);
                                          }}));
}

void ActivityView::dealwithPageToView(int activityId) {
    Node& holder = at("panel/panPageView");
    bool kept = false;
    const std::vector<Ref<Node>> children = holder.getChildren();
    for (const Ref<Node>& child : children) {
        if (child->getTag() == activityId) {
            kept = true;
        } else {
            child->removeFromParent();
        }
    }
    Node& bar = at("panel/bar");
    bar.setVisible(true);
    const ActivityRow& activity = ActivityConfig.at(activityId);
    if (!kept && activity.view_type == VIEW_FOR_PAGE) {
        Ref<Node> page;
        Vec2 position{0, 0};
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
    const int left = int(std::lround(-strip.getInnerContainerPosition().x / step));
    strip.jumpToItem(std::min(left + 1, int(items.size()) - 1), {0, 1}, {0, 1});
}

void ActivityView::refresh() {
    const Vec2 offset1 = at<ListView>("panel/panBottom/lv").getInnerContainerPosition();
    const Vec2 offset2 = at<ListView>("panel/panBottom2/lv").getInnerContainerPosition();
    initTop(false);
    if (ctrler_.getActIds().empty()) {
        Game.tipMsg(stringCfgCom.content("act_no_act"), 1);
        return destroy();
    }
    doSthDelay(
        [this, offset1, offset2] {
            at<ListView>("panel/panBottom/lv").setInnerContainerPosition(offset1);
            at<ListView>("panel/panBottom2/lv").setInnerContainerPosition(offset2);
        },
        kRestoreDelay);
}

// ---- Pages of the special kinds, filled by the pages' own builders

void ActivityView::initJubaopen(int /*activityId*/, int /*kind*/) {
    notYetBuilt("ActivityView::initJubaopen");
}

void ActivityView::updateLog(const std::vector<std::string>& /*log*/, int /*kind*/) {
    notYetBuilt("ActivityView::updateLog");
}

void ActivityView::initFundPage(int /*subTab*/) {
    notYetBuilt("ActivityView::initFundPage");
}

void ActivityView::initAttendantAct(int /*activityId*/) {
    at("panel/panAttendantAct").setVisible(true);
    notYetBuilt("ActivityView::initAttendantAct");
}

// ---- The board's content list

void ActivityView::initBottom(Node& bottom, int activityId, bool force) {
    for (const char* name : {"panBottom", "panBottom2", "panBottom3"}) at("panel").at(name).setVisible(false);
    bottom.setVisible(true);
    auto& list = bottom.at<ListView>("lv");
    const std::vector<ActivityContent> records = db_.getActData(activityId);
    bool changed = false;
    for (const ActivityContent& record : records) {
        changed = changed || record.isNew;
        db_.clearNew(record.content_id);
    }
    if (activityId == curActId_ && !force && !changed) return;
    curActId_ = activityId;
    list.removeAllItems();
    for (const ActivityContent& record : records) {
        const int kind = ActivityContentConfig.at(record.content_id).type;
        Ref<Widget> cell;
        if (kind == Kind::GiftCode) {
            cell = at("itemcdk").deepClone<Widget>();
            fillGiftCode(*cell, record);
        } else if (kind == Kind::Exchange) {
            cell = at("itemExchange").deepClone<Widget>();
            fillExchange(*cell, record);
        } else {
            cell = at("itemDailyLogin").deepClone<Widget>();
            fillCell(*cell, record);
        }
        cell->setVisible(true);
        list.pushBackCustomItem(cell);
    }
    list.doLayout();
}

void ActivityView::fillCell(Node& cell, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const int64_t target = ctrler_.getTotalStep(id);
    cell.setTag(id);
    cell.at<Text>("txtTitle").setString(content.desc);
    auto& progress = cell.at<Text>("txtPgs");
    progress.setString(stringCfgCom.contentfmt("common_cur_progress", std::min(record.progress, target), target));
    progress.setTextColor(Color::rgb(0x556293));
    cell.at("btnGo").setVisible(record.state == ActState::Got);
    cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell.at("got").setVisible(record.state == ActState::Finish);
    cell.at("sellOut").setVisible(false);
    cell.at("txtRemain").setVisible(false);
    auto& goText = cell.at<Text>("btnGo/txt");
    goText.setString("前往");
    cell.at("btnGo/img").setVisible(false);
    if (content.type == Kind::PricedPack) {
        const AttrTriple price = priceOf(content);
        const int64_t remaining = std::max<int64_t>(0, content.buy_limit - record.progress);
        auto& icon = cell.at<ImageView>("btnGo/img");
        icon.loadTexture(Game.attrCom->getIcon(price));
        icon.setVisible(true);
        goText.setString("   " + std::to_string(price.num));
        progress.setString(formatText("剩余次数(%s/%s)", remaining, content.buy_limit));
        cell.at("got").setVisible(false);
        cell.at("sellOut").setVisible(remaining == 0 && record.state != ActState::Got);
    }
    ctrler_.updateActityItemDesBgStyle(cell.find("board"), id);
    ctrler_.updateActityItemGotoBtnStyle(cell.find("btnGo"), id);
    ctrler_.updateActityItemCountBgStyle(cell.find("panCountbg"), &progress, id);
    decorator::fillCells(cell.at("panAlign"), at("itemRwd"), content.award);
    onClick(cell.at("btnGet"), [this, id] { ctrler_.c2sGetReward(id); });
    onClick(cell.at("btnGo"), [this, record] {
        const ActivityContentRow& row = ActivityContentConfig.at(record.content_id);
        if (row.type == Kind::PricedPack) return buy(record);
        Game.gameSystemCom->Goto(row.Goto);
    });
}

void ActivityView::buy(const ActivityContent& record) {
    const int id = record.content_id;
    if (!ctrler_.checkActCanBuy(id)) return;
    const AttrTriple price = priceOf(ActivityContentConfig.at(id));
    const auto confirmed = [this, id] {
        ctrler_.c2sGetReward(id, {this, [this](int) {
                                      curActId_ = 0;
                                      requestRefresh();
                                  }});
    };
    ctrler_.tryShowModalDialog(
        {.content = formatText("是否花费%s，购买礼包？", std::to_string(price.num) + Game.attrCom->getName(price)),
         .callback2 = {this, [confirmed](bool) { confirmed(); }},
         .directCallback = {this, confirmed}},
        Value(kBuySuffix));
}

void ActivityView::fillGiftCode(Node& cell, const ActivityContent& record) {
    const int id = record.content_id;
    cell.setTag(id);
    cell.at<Text>("txtTitle").setString(ActivityContentConfig.at(id).desc);
    Weak<Node> field = &cell.at("txtField");
    onClick(cell.at("btnPaste"), [this, field](Node& button) {
        auto& paste = static_cast<Widget&>(button);
        paste.setEnabled(false);
        platform_util::delayGetFromClipboard();
        Weak<Node> held = &button;
        doSthDelay(
            [field, held] {
                if (auto* again = dynamic_cast<Widget*>(held.get())) again->setEnabled(true);
                if (auto* input = dynamic_cast<TextField*>(field.get())) {
                    input->setString(platform_util::pasteFromClipboard());
                }
            },
            kPasteDelay);
    });
    onClick(cell.at("btnExchange"), [this, id, field] {
        auto* input = dynamic_cast<TextField*>(field.get());
        ctrler_.c2sExchangeGift(id, input ? input->getString() : "");
    });
}

void ActivityView::fillExchange(Node& cell, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const int64_t remaining = std::max<int64_t>(0, content.buy_limit - record.progress);
    const bool limited = content.buy_limit_type != 0;
    cell.setTag(id);
    cell.at<Text>("txtTitle").setString(content.desc);
    const std::string_view key = exchangeLimitKey(content.buy_limit_type);
    cell.at<Text>("txtLeftCount")
        .setString(key.empty() ? "" : stringCfgCom.contentfmt(std::string(key), remaining, content.buy_limit));
    Node& row = cell.at("panList");
    row.removeAllChildren();
    for (const AttrTriple& cost : content.costs()) {
        const Ref<Node> item = at("itemExchangeCell").deepClone<Node>();
        item->setVisible(true);
        decorator::addToolAttr(*item, cost);
        const int64_t owned = Game.getNum(cost);
        auto& number = item->at<Text>("txtNum");
        number.setString(formatText("%d/%d", owned, cost.num));
        number.setTextColor(owned >= cost.num ? Color{137, 218, 0} : Color{238, 24, 19});
        row.addChild(item);
    }
    const Ref<Node> equal = at("itemEqual").deepClone<Node>();
    equal->setVisible(true);
    row.addChild(equal);
    for (const AttrTriple& award : content.award) {
        const Ref<Node> item = at("itemExchangeCell").deepClone<Node>();
        item->setVisible(true);
        decorator::addToolAttr(*item, award);
        item->at("txtNum").setVisible(false);
        row.addChild(item);
    }
    cell.at("btnExchange").setVisible(remaining > 0 || !limited);
    cell.at("imgSellOut").setVisible(limited && remaining == 0);
    onClick(cell.at("btnExchange"), [this, id] { ctrler_.onCheckExechange(id); });
}
