#include "ui/activity/ActivityView.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/RankCommonListConfig.h"
#include "config/RechargeConfig.h"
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
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityPages.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/decorator.h"
#include "ui/common/layouts.h"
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
    return node.runAction(act::sequence({act::delay(seconds), act::call(std::move(task))}));
}

bool isPictureHeader(int activityId) {
    return std::ranges::find(kPictureHeaders, activityId) != std::end(kPictureHeaders);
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
    if (Node* series = pan4_.get()) series->findComponent<SeriesRcg>()->refresh();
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
    actId_ = activityId;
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
        at("panel/panMid3/panCb").component<RadioDecorator>().setRadioSelected(Value(subCb_), true);
        panel.at("panMid3").setVisible(true);
        return;
    }
    Node& board = panel.at(viewType == 2 ? "panMid2" : "panMid");
    board.setVisible(true);
    initHeader(board, activityId);
    initBottom(activityId);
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
    if (!activity.time_pos.empty()) board.at("panTime").setPosition(activity.timePos());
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

ListView* ActivityView::boardList(int activityId) {
    const int viewType = ActivityConfig.at(activityId).view_type;
    if (viewType == VIEW_FOR_PAGE) return nullptr;
    const char* bottom = viewType == 2 ? "panBottom2" : viewType == 3 ? "panBottom3" : "panBottom";
    return &at("panel").at(bottom).at<ListView>("lv");
}

void ActivityView::initBottom(int activityId, std::optional<std::vector<ActivityContent>> list, bool force) {
    Node& panel = at("panel");
    for (const char* bottom : {"panBottom", "panBottom2", "panBottom3"}) panel.at(bottom).setVisible(false);
    ListView* lv = boardList(activityId);
    if (!lv) return;
    lv->getParent()->setVisible(true);
    lv->setVisible(true);
    std::vector<ActivityContent> records = list ? std::move(*list) : db_.getActData(activityId);
    if (activityId == E_ACT_ID::UPDATE_NOTICE) {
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
            const bool first = record.state == ActState::CanSubmit || record.left_time > 0;
            return std::pair(first ? 0 : 1, record.content_id);
        });
    }
    bool changed = false;
    for (const ActivityContent& record : records) {
        changed = changed || record.isNew;
        db_.clearNew(record.content_id);
    }
    if (activityId == curActId_ && !force && !changed) return;
    curActId_ = activityId;
    // Cells still to come of the last build stop, whichever board's list they were for.
    for (const auto& [list, pending] : std::exchange(pendingCells_, {})) {
        if (Node* node = list.get()) node->stopAction(pending);
    }
    lv->removeAllItems();
    lv->setBounceEnabled(!isPictureHeader(activityId));
    Weak<ListView> target = lv;
    for (size_t at = 0; at < records.size(); ++at) {
        const int n = int(at) + 1;
        const auto build = [this, target, activityId, n, record = records[at]] {
            ListView* into = target.get();
            if (!into) return;
            for (const Ref<Widget>& cell : createItem(record.content_id, activityId, record, n)) {
                cell->setVisible(true);
                cell->setPosition({0, 0});
                into->pushBackCustomItem(cell);
            }
            into->doLayout();
        };
        const double delay = double(n / 2) * kCellStep;
        if (delay <= 0) {
            build();
        } else {
            pendingCells_.emplace_back(lv, later(*lv, delay, {lv, build}));
        }
    }
    lv->doLayout();
}

std::vector<Ref<Widget>> ActivityView::createItem(int contentId, int /*activityId*/, const ActivityContent& record,
                                                  int /*n*/) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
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
        default: return {};
    }
}

namespace {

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
    const int64_t remaining = std::max<int64_t>(0, content.buy_limit - record.progress);
    const int64_t target = ctrler_.getTotalStep(id);
    auto& progress = cell->at<Text>("txtPgs");
    progress.setString(content.type == Kind::ProductPack
                           ? formatText("奖励次数:%s", record.left_time)
                           : stringCfgCom.contentfmt("common_cur_progress", std::min(record.progress, target), target));
    cell->at<Text>("txtTitle").setString(content.desc);
    showStates(*cell, record.state);
    auto& goText = cell->at<Text>("btnGo/txt");
    goText.setString(ctrler_.getGoLabel(id));
    auto& icon = cell->at<ImageView>("btnGo/img");
    icon.setVisible(false);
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
        cell->at("sellOut").setVisible(remaining == 0 && !stamped && record.state != ActState::Got);
    }
    if (content.type == Kind::DailyCount) {
        auto& remain = cell->at<Text>("txtRemain");
        remain.setString(formatText("今日剩余(%s/%s)", record.left_time, content.buy_limit));
        remain.setVisible(true);
    }
    progress.setTextColor(kProgressColour);
    ctrler_.updateActityItemDesBgStyle(cell->find("board"), id);
    ctrler_.updateActityItemGotoBtnStyle(cell->find("btnGo"), id);
    ctrler_.updateActityItemCountBgStyle(cell->find("panCountbg"), &progress, id);
    initTime(*cell, record);
    auto& rewards = cell->at("panAlign");
    for (const AttrTriple& thing : content.award) rewards.addChild(createRewardItem(thing));
    cell->at("btnGo").setTag(id);
    cell->at("btnGet").setTag(id);
    onClick(cell->at("btnGo"), [this](Node& button) { onGoClicked(button); });
    onClick(cell->at("btnGet"), [this](Node& button) { onGetRewardClicked(button); });
    return cell;
}

Ref<Widget> ActivityView::createRMBItem(const ActivityContent& record) {
    const ActivityContentRow& content = ActivityContentConfig.at(record.content_id);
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
    if (content.buy_limit_type != 0) {
        initRMBItem1(*cell, record);
    } else {
        initRMBItem2(*cell, record);
    }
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
    const int64_t remaining = content.buy_limit - record.progress;
    const std::string_view key = packLimitKey(content.buy_limit_type);
    if (content.buy_limit_type == kCountdownLimit) {
        progress.setString(stringCfgCom.contentfmt(std::string(key), record.left_time));
    } else if (!key.empty()) {
        progress.setString(stringCfgCom.contentfmt(std::string(key), remaining, content.buy_limit));
    } else {
        progress.setString(formatText("每日限购（%s/%s）", remaining, content.buy_limit));
    }
    cell.at("sellOut").setVisible(false);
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
    cell.at("btnGo").setVisible(record.state == ActState::Got || record.state == ActState::Finish);
    cell.at("txtPgs").setVisible(false);
    cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell.at("got").setVisible(record.state == ActState::Finish);
    cell.at("sellOut").setVisible(false);
    onClick(cell.at("btnGo"), [this, id] { onBuyRmbPack(id, false); });
}

void ActivityView::onBuyRmbPack(int contentId, bool limited) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content || !ctrler_.checkActCanBuy(contentId)) return;
    if (limited) {
        const ActivityContent* record = db_.getActContent(contentId);
        if (record && record->progress >= content->buy_limit) return Game.tipMsg("无剩余购买次数");
    }
    Game.rcgCom->reqRcg(content->recharge_id, true);
}

void ActivityView::initTime(Node& cell, const ActivityContent& record) {
    auto& time = cell.at<Text>("txtTime");
    const int64_t expire = record.expire_time;
    time.setVisible(expire > 0);
    if (expire > 0) {
        time.setTextColor(kCountdownColour);
        const bool finished = record.state == ActState::Finish;
        const auto tick = [expire, finished](Text& label) {
            const int64_t left = expire - int64_t(TimeUtil.getCurTimeStamp());
            const int64_t shown = std::max<int64_t>(0, left);
            label.setString(formatText("剩余%02d:%02d:%02d", shown / 3600, shown / 60 % 60, shown % 60));
            label.setVisible(left > 0 && !finished);
            return left;
        };
        tick(time);
        Weak<Node> owner = &cell;
        // The schedule runs on the cell, since the label hides once the time is up.
        Weak<Node> label = &time;
        cell.runAction(act::every(1, {&cell, [label, tick, owner] {
                                          auto* shown = dynamic_cast<Text*>(label.get());
                                          if (!shown || tick(*shown) >= 0) return;
                                          Node* gone = owner.get();
                                          if (!gone) return;
                                          // Leaves its list a moment later, outside the list's own layout pass.
                                          later(*gone, kLeaveDelay,
                                                {gone, [owner] {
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
        if (expire < int64_t(TimeUtil.getCurTimeStamp())) return;
    }
    const AttrList& conditions = ActivityContentConfig.at(record.content_id).buy_con;
    if (conditions.empty()) return;
    const bool met = bool(Game.checkConditionList(conditions));
    auto& limit = cell.at<Text>("txtLimit");
    limit.setVisible(!met);
    if (!met) limit.setString(Game.gameSystemCom->getDissatisfyStr(conditions));
    for (const char* name : {"btnGet", "btnGo"}) {
        auto& button = cell.at<Widget>(name);
        button.setEnabled(button.isEnabled() && met);
    }
}

Ref<Widget> ActivityView::createGotoItem(const ActivityContent& record) {
    const int id = record.content_id;
    const Ref<Widget> cell = at("itemGoto").deepClone<Widget>();
    cell->setTag(id);
    auto& button = cell->at<Button>("btnGoto");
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

Ref<Widget> ActivityView::createExchangeItem(const ActivityContent& record) {
    const int id = record.content_id;
    const Ref<Widget> cell = at("itemcdk").deepClone<Widget>();
    cell->setTag(id);
    cell->at<Text>("txtTitle").setString(ActivityContentConfig.at(id).desc);
    Weak<Node> field = &cell->at("txtField");
    onClick(cell->at("btnPaste"), [field](Node& button) {
        auto& paste = static_cast<Widget&>(button);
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

Ref<Widget> ActivityView::createExchangeItem2(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const Ref<Widget> cell = at("itemExchange").deepClone<Widget>();
    const int64_t remaining = std::max<int64_t>(0, content.buy_limit - record.progress);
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
        item->at("txtNum").setVisible(false);
        row.addChild(item);
    }
    cell->at("btnExchange").setVisible(remaining > 0 || !limited);
    cell->at("imgSellOut").setVisible(limited && remaining == 0);
    onClick(cell->at("btnExchange"), [this, id] { ctrler_.onCheckExechange(id); });
    return cell;
}

std::vector<Ref<Widget>> ActivityView::createSignInItems(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const int64_t target = ctrler_.getTotalStep(id);
    std::vector<Ref<Widget>> cells;
    for (int day = 1; day <= db_.getLoginCount(); ++day) {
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
    if (discount > 0) badge.at<Text>("txt").setString(std::to_string(discount) + "折");
    return cell;
}

void ActivityView::onGoClicked(Node& button) {
    const int id = button.getTag();
    const ActivityContentRow* content = ActivityContentConfig.find(id);
    if (!content) return;
    if (content->type == Kind::PricedPack) {
        if (!ctrler_.checkActCanBuy(id)) return;
        const AttrList costs = content->costs();
        const AttrTriple price = costs.empty() ? AttrTriple(E_CURRENCY_ATTR::DIAMOND, 1) : costs.front();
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
        if (!content->value.empty()) Game.rcgCom->reqRcg(content->value.front(), true);
        return;
    }
    Game.gameSystemCom->Goto(content->Goto);
}

void ActivityView::onGetRewardClicked(Node& button) {
    ctrler_.c2sGetReward(button.getTag());
}
