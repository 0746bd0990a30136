/*
 * Runs the welfare hub: a strip of activity tabs, a header for the chosen one and a list of
 * claimable rows beneath, or the meal page in their place. Each redraw goes through initTop to
 * onActClicked, which calls initMid for the header and initBottom for the rows. Rows are built in
 * small delayed steps on the list's own actions, so those are stopped before a list is refilled or
 * emptied. intercept_ makes refresh() do nothing, for instance while a meal is being claimed, and
 * isAnim_ queues popups and redraws until the meal's animation ends.
 */
#include "ui/activity/WelfareView.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/MealWindows.h"
#include "config/RechargeConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/GameSystemCom.h"
#include "data/LoginDB.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "protocol/daily_sign.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/ActHubParts.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/DailySignCom.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/layouts.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "util/operator_api.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

namespace {

constexpr double kScrollDelay = 0.01;
constexpr double kPasteDelay = 0.5;
/// Two rows are built a step; login days a little faster.
constexpr double kRowStep = 0.033;
constexpr double kLoginRowStep = 0.023;
constexpr double kCloseStep = 0.033;
constexpr int kClosePerStep = 3;
/// The meal's animation, after which the held popups show.
constexpr double kMealSeconds = 4.6;
/// The special dish's make-up prompt always names this amount.
constexpr int kSpecialAmount = 70;
// These three are activity ids, compared with a tab's tag; the numbers in Kind below are content
// types and must not be mixed with them.
constexpr int kQuestionnaire = 9007;
constexpr int kPlayerGroup = 9002;
constexpr int kWelfare = 9;
/// The questionnaire's header button stands this much lower.
constexpr double kQuestionnaireDrop = 200;
constexpr const char* kMealClips[] = {"chimian", "chijiaozi", "chibaozi"};
constexpr const char* kSpecialClip = "chikaoyu";
constexpr const char* kMealEffect = "welfare_meal";
constexpr const char* kSpecialFull = "uires/active/other_yc02_1.png";
constexpr const char* kSpecialEmpty = "uires/active/other_yc02.png";

const Color kProgressColor = Color::rgb(0x4d4f63);
const Color kSoldOutColor = Color::rgb(0xF3603F);
const Color kLimitColor = Color::rgb(0x694238);

namespace Kind {
// Compared with the `type` of a content's config row, so the values have to agree with that table.
// createItem builds no row for a type missing here.
constexpr int Simple = 1;
constexpr int GiftCode = 2;
constexpr int LoginDays = 3;
constexpr int Special1 = 5;
constexpr int Special2 = 6;
constexpr int CopyText = 7;
constexpr int ChatGroup = 8;
constexpr int RmbPack = 9;
constexpr int RmbPack2 = 15;
constexpr int Questionnaire = 21;
}  // namespace Kind

// Sort key for the notice rows: claimable rows come first, then those in state Got, then finished
// ones, and any other state last.
int stateRank(ActState state) {
    switch (state) {
        case ActState::CanSubmit: return 0;
        case ActState::Got: return 1;
        case ActState::Finish: return 2;
        default: return 3;
    }
}

// Gives a pattern with two placeholders, filled by fillRmbPack with the buys left and then the
// limit: type 1 with 3 of 5 left reads "个人每日限购(3/5)". A new pattern must keep both, in that order.
std::string limitText(int limitType) {
    switch (limitType) {
        case 1: return "个人每日限购(%s/%s)";
        case 2: return "个人永久限购(%s/%s)";
        case 3: return "全服每日限购(%s/%s)";
        case 4: return "全服永久限购(%s/%s)";
        default: return "每日限购（%s/%s）";
    }
}

/// "09:05": minutes of the day as hours and minutes.
std::string clockOf(int minutes) {
    // 545 minutes give 545 / 60 = 9 and 545 % 60 = 5, each padded to two digits.
    return TimeEx::DoubleZero(minutes / 60) + ":" + TimeEx::DoubleZero(minutes % 60);
}

/// Runs the task on the node's clock: stopping the node's actions cancels it.
void later(Node& node, double seconds, Task task) {
    node.runAction(act::sequence({act::delay(seconds), act::call(std::move(task))}));
}

void joinGroup() {
    platform_util::joinQQGroup(settings().chatGroupKey, settings().chatGroupNumber);
}

}  // namespace

WelfareView::WelfareView(ActivityCom* ctrler, std::optional<int> activityId)
    : UIer(ctrler), ctrler_(*ctrler), db_(ctrler->getDB()) {
    // Counted from 1. The requested activity's tab comes first, then a tab with something to
    // claim, then the first tab.
    curActIdx_ = ctrler_.getWelfareIdx(activityId).value_or(ctrler_.getCanSubmitWelfareIdx().value_or(1));
    sdk_util::checkBindPhone();
    loadLayout("ui/activity/welfareView", ViewType::fullScr);
    RadioDecorator::decorate(at("panel/panTop/panLv/lv"),
                             {.callback = {this, [this](CheckBox& tab, bool) { onActClicked(tab); }}});
    // Hides the boards until initMid picks one; initTop below reaches it only when there is a tab
    // to focus.
    for (const char* board : {"panMid", "panMid2", "panMid4"}) at("panel").at(board).setVisible(false);
    for (const char* path : {"panel/panMid/btnGoto", "panel/panMid2/btnGoto", "panel/panMid4/pan_con/btnGoto"}) {
        onClick(path, [this] { onGroupClicked(); });
    }
    // Both daily-sign messages go through updateManaView instead of straight to initTop, so that
    // one arriving during the meal's animation waits for its end.
    onNotify({cmd::DailySignInfo, cmd::DailySignGet}, [this] { updateManaView(); });
    initTop();
    // The index is taken after initTop, which may have corrected curActIdx_, and is turned from
    // 1-based to 0-based: tab 3 jumps to item 2.
    doSthDelay(
        [this, index = curActIdx_ - 1] {
            at<ListView>("panel/panTop/panLv/lv").jumpToItem(index, {0, 1}, {0, 1});
        },
        kScrollDelay);
}

// ---- Tabs

void WelfareView::initTop() {
    auto& strip = at<ListView>("panel/panTop/panLv/lv");
    CheckBox* focused = act_hub::fill(
        strip, at<CheckBox>("itemAct"), ctrler_.getWelfareIds(), curActIdx_,
        [this](int id) { return db_.getUnGotNum(id); }, true);
    // Without a focused tab nothing below is drawn; refresh() checks for an empty list of
    // activities itself and closes the view.
    if (!focused) return;
    strip.component<RadioDecorator>().setRadioSelected(*focused, false);
    onActClicked(*focused);
}

// Runs for a tapped tab and for the one initTop focuses, so it may be called again for the
// activity already on screen. initBottom relies on this and keeps the rows when nothing has
// changed.
void WelfareView::onActClicked(CheckBox& tab) {
    const int id = tab.getTag();
    // Keeps the tab's position, not its id, so the next initTop can focus the same place in the
    // strip. If the tab is not found there, the old position stays.
    curActIdx_ = act_hub::positionOf(at<ListView>("panel/panTop/panLv/lv"), tab).value_or(curActIdx_);
    if (isCheckReadAct(id) && !ctrler_.isRead(id)) ctrler_.c2sRead(id);
    initMid(id);
    initBottom(id);
    act_hub::moveFocus(curCb_, tab);
}

// ---- Header

void WelfareView::initMid(int activityId) {
    // Fills the header of one activity. The boards do not all have the same labels, so the
    // optional ones are looked up with find and skipped when absent, while those fetched with at
    // must exist on each board used here.
    Node& panel = at("panel");
    for (const char* board : {"panMid", "panMid2", "panMid4"}) panel.at(board).setVisible(false);
    // The meal page is a child of the same panel once initManaView has made it, so each other tab
    // has to hide it again.
    if (Node* meal = panel.find("panContent2")) meal->setVisible(activityId == E_ACT_ID::MANA);
    if (activityId == E_ACT_ID::MANA) return initManaView();
    const ActivityRow& activity = ActivityConfig.at(activityId);
    const bool wide = activityId == kPlayerGroup || activityId == kQuestionnaire;
    // The two wide activities are tested before view_type: 9002 and 9007 take panMid4 even if
    // their view_type is 2. Otherwise view_type 2 gives panMid2 and the rest panMid.
    Node& board = panel.at(wide ? "panMid4" : activity.view_type == 2 ? "panMid2" : "panMid");
    board.setVisible(true);
    const std::string button = stringCfgCom.content(activityId == kQuestionnaire ? "act_add_voucher" : "act_add_group");
    // Only the official account's description is a pattern, into which the channel's account is
    // put. The others are shown as they are, so a percent sign in them stays plain text.
    const std::string desc =
        activityId == E_ACT_ID::OFFICIAL_ACCOUNT ? formatText(activity.desc, g_channelInfo().weixin) : activity.desc;
    const ActTimeText longTime = ctrler_.getShowTime(activityId, true, false);
    const ActTimeText shortTime = ctrler_.getShowTime(activityId, true, true);
    const bool timed = activity.time_type <= 2;

    auto& background = board.at<ImageView>("imgBg");
    background.loadTexture(ActivityConfig.path(activityId, &ActivityRow::bgPath));
    if (Text* name = board.find<Text>("txtActName")) name->setString(activity.name);
    if (Text* content = board.find<Text>("txtContent")) content->setString(desc);
    // The long form of the time stands under the name unless it reads as the short one below, "永久开放" in both.
    const bool longShown = activityId != kWelfare && longTime.text != shortTime.text;
    if (Text* label = board.find<Text>("txtTime_")) {
        label->setString(stringCfgCom.content("act_time"));
        label->setVisible(longShown);
    }
    if (Text* time = board.find<Text>("txtTime")) {
        if (timed) time->setString(longTime.text);
        time->setVisible(longShown);
    }
    auto& timeLabel = board.at<Text>("panTime/txtTime_");
    auto& time = board.at<Text>("panTime/txtTime");
    timeLabel.setString(stringCfgCom.content("act_time"));
    if (timed) {
        time.setString(shortTime.text);
        time.setTextColor(shortTime.color);
        timeLabel.setTextColor(shortTime.color);
    }
    if (Button* go = board.find<Button>("btnGoto")) go->setTitleString(button);
    if (Node* group = board.find("pan_con")) {
        group->at<Text>("txtActName").setString(activity.name);
        group->at<Text>("txtContent").setString(desc);
        group->at<Text>("txtTime_").setString(stringCfgCom.content("act_time"));
        auto& groupTime = group->at<Text>("txtTime");
        if (timed) groupTime.setString(longTime.text);
        if (activityId == kQuestionnaire) {
            groupTime.setTextColor(Color::rgb(0xffffff));
            group->at<Text>("txtTime_").setTextColor(Color::rgb(0xffffff));
        }
        auto& go = group->at<Button>("btnGoto");
        go.setTitleString(button);
        // Remembers the button's height from the layout the first time through. The drop is taken
        // from that base and not from the current position, or it would add up: from a base of 500
        // the questionnaire gives 300 on each visit, never 100.
        if (!gotoBaseY_) gotoBaseY_ = go.getPositionY();
        go.setPositionY(*gotoBaseY_ - (activityId == kQuestionnaire ? kQuestionnaireDrop : 0));
    }
    board.at("panTime").setPosition(activity.timePos());
    act_hub::scheduleLeftTime(*this, countdown_, activityId, time);
}

void WelfareView::onGroupClicked() {
    // curActId_ is the activity whose rows initBottom last set up, unlike curActIdx_, which is a
    // position in the strip. The handler is shared by the header buttons and the chat-group rows,
    // and everything but the questionnaire leads to the group.
    if (curActId_ == kQuestionnaire) {
        platform_util::goAppStoreByUrl(settings().questionnaireUrl);
        return;
    }
    joinGroup();
}

// ---- Rows

void WelfareView::initBottom(int activityId) {
    // Shows the list that fits the activity and fills it if needed. The meal, the daily sign and
    // the login days branch off early; the other activities get one row for each content that
    // createItem can build.
    Node& panel = at("panel");
    for (const char* name : {"panBottom", "panBottom2", "panBottom3"}) panel.at(name).setVisible(false);
    if (activityId == E_ACT_ID::MANA) return;
    const ActivityRow& activity = ActivityConfig.at(activityId);
    Node& bottom = panel.at(activity.view_type == 2                     ? "panBottom2"
                            : activity.view_type == GRID_FOR_DAILY_SIGN ? "panBottom3"
                                                                        : "panBottom");
    bottom.setVisible(true);
    auto& list = bottom.at<ListView>("lv");
    if (activityId == E_ACT_ID::DAILY_SIGN) {
        list.setVisible(true);
        Game.dailySignCom->decorateDailySign(list, at("panItemList"));
        curActId_ = activityId;
        intercept_ = false;
        return;
    }
    std::vector<ActivityContent> records = db_.getActData(activityId);
    if (activityId == E_ACT_ID::UPDATE_NOTICE) {
        // Claimable rows move to the top, and equal states are ordered by content id: a claimable
        // content 8 stands before a finished content 3.
        std::ranges::stable_sort(records, [](const ActivityContent& a, const ActivityContent& b) {
            const int left = stateRank(a.state);
            const int right = stateRank(b.state);
            return left != right ? left < right : a.content_id < b.content_id;
        });
    }
    bool changed = false;
    for (const ActivityContent& record : records) {
        // A new record forces a rebuild, and so do contents 7001 and 6001 whenever they are
        // listed; their buttons depend on the age and phone binding kept outside these records.
        // The mark is cleared for each record, even after the first one has settled the answer.
        changed = changed || record.isNew || record.content_id == 7001 || record.content_id == 6001;
        db_.clearNew(record.content_id);
    }
    if (Node* second = bottom.find("lv2")) second->setVisible(false);
    list.setVisible(false);
    // Only hides the area. The method runs on, since curActId_ must still be set below for
    // onGroupClicked to tell these two activities apart.
    if (activityId == kPlayerGroup || activityId == kQuestionnaire) bottom.setVisible(false);
    // Has to leave before curActId_ is assigned: initLoginList compares the previous value first
    // and then sets it itself.
    if (activityId == E_ACT_ID::LOGIN_DAYS) return initLoginList(list);
    list.setVisible(true);
    // The rows on screen are kept if they belong to this activity and no record asks for a
    // rebuild. An empty list is filled in any case.
    if (curActId_ == activityId && !changed && list.getItemCount() > 0) return;
    // Rows still waiting from an earlier fill would otherwise be appended among the new ones.
    list.stopAllActions();
    list.removeAllItems();
    list.jumpToTop();
    curActId_ = activityId;
    for (size_t at = 0; at < records.size(); ++at) {
        // Copied, because the delayed step runs after this method has returned and its records are
        // gone.
        const ActivityContent record = records[at];
        const int k = int(at) + 1;
        const Weak<ListView> held = &list;
        // The first row comes with no delay, rows 2 and 3 after 0.033 seconds, rows 4 and 5 after
        // 0.066. The waits run on the list, so stopAllActions cancels whatever is still to come.
        later(list, (k / 2) * kRowStep,
              {this, [this, held, record, activityId] {
                   ListView* again = held.get();
                   if (!again) return;
                   if (const Ref<Widget> row = createItem(record.content_id, activityId, record)) {
                       again->pushBackCustomItem(row);
                       again->doLayout();
                   }
               }});
    }
}

// Clones the template that suits the content's type and fills it. An unknown content or type gives
// an empty reference, which initBottom leaves out of the list.
Ref<Widget> WelfareView::createItem(int contentId, int activityId, const ActivityContent& record) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content) return {};
    // While a gift-code row is shown, refresh() is held off, since a redraw could wipe a
    // half-typed code. Each row built sets the flag anew, so the last one decides.
    intercept_ = content->type == Kind::GiftCode;
    Ref<Widget> cell;
    switch (content->type) {
        case Kind::Simple:
            cell = at("itemDailyLogin").deepClone<Widget>();
            fillSimple(*cell, record);
            break;
        case Kind::GiftCode:
            cell = at("itemcdk").deepClone<Widget>();
            fillGiftCode(*cell, activityId);
            break;
        case Kind::LoginDays: cell = at("itemDailyLogin").deepClone<Widget>(); break;
        case Kind::Special1:
        case Kind::Special2:
            cell = at("itemDailyLogin").deepClone<Widget>();
            fillSpecial(*cell, record);
            break;
        case Kind::CopyText:
            cell = at("itemGoto").deepClone<Widget>();
            cell->at<Button>("btnGoto").setTitleString(stringCfgCom.content("act_copy_number"));
            onClick(cell->at("btnGoto"), [] { platform_util::setCopyToClipboard(g_channelInfo().weixin); });
            break;
        case Kind::ChatGroup:
            cell = at("itemGoto").deepClone<Widget>();
            cell->at<Button>("btnGoto").setTitleString(stringCfgCom.content("act_add_group"));
            onClick(cell->at("btnGoto"), [this] { onGroupClicked(); });
            break;
        case Kind::RmbPack:
        case Kind::RmbPack2:
            cell = at("itemDailyLogin").deepClone<Widget>();
            // A pack without a product to buy is treated as a plain goal, with progress and a jump
            // button instead of a price.
            if (content->recharge_id == 0) {
                fillSimple(*cell, record);
            } else {
                fillRmbPack(*cell, record);
            }
            break;
        case Kind::Questionnaire:
            cell = at("itemGoto").deepClone<Widget>();
            cell->at<Button>("btnGoto").setTitleString(stringCfgCom.content("act_add_voucher"));
            onClick(cell->at("btnGoto"), [] { platform_util::goAppStoreByUrl(settings().questionnaireUrl); });
            break;
        default: return {};
    }
    cell->setTag(contentId);
    cell->setVisible(true);
    return cell;
}

Ref<Widget> WelfareView::createRewardItem(const AttrTriple& thing, int discount) {
    const Ref<Widget> item = at("itemRwd").deepClone<Widget>();
    decorator::addToolAttr(*item, thing);
    Node& badge = item->at("ext");
    // The badge appears only for a positive discount: 8 shows "8折", and 0 hides it.
    badge.setVisible(discount > 0);
    badge.at<Text>("txt").setString(std::to_string(discount) + "折");
    item->setVisible(true);
    return item;
}

void WelfareView::fillRewards(Node& cell, const AttrList& things, int discount) {
    auto& row = cell.at<ListView>("panAlign");
    // Emptied first because fillLoginDay also fills rows that already exist; their rewards would
    // pile up otherwise.
    row.removeAllItems();
    for (const AttrTriple& thing : things) row.pushBackCustomItem(createRewardItem(thing, discount));
    row.doLayout();
}

// The part shared by plain and special rows. The state picks one control: Got shows btnGo,
// CanSubmit shows btnGet and Finish shows the got mark. The callers add the progress text and what
// btnGo does.
void WelfareView::fillClaimRow(Widget& cell, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    cell.at<Text>("txtTitle").setString(content.desc);
    cell.at("btnGo").setVisible(record.state == ActState::Got);
    cell.at("btnGo/img").setVisible(false);
    cell.at("got").setVisible(record.state == ActState::Finish);
    cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell.at("sellOut").setVisible(false);
    fillRewards(cell, content.award);
    onClick(cell.at("btnGet"), [this, id] { ctrler_.c2sGetReward(id); });
}

void WelfareView::fillSimple(Widget& cell, const ActivityContent& record) {
    const int id = record.content_id;
    const int64_t target = ctrler_.getTotalStep(id);
    fillClaimRow(cell, record);
    auto& progress = cell.at<Text>("txtPgs");
    progress.setString(stringCfgCom.contentfmt("common_cur_progress", record.progress, target));
    progress.setTextColor(kProgressColor);
    onClick(cell.at("btnGo"), [this, id] {
        // The check is made at the click and not when the row is built, as the page may have been
        // open for a while by then.
        if (!ctrler_.checkActCanBuy(id)) return;
        Game.gameSystemCom->Goto(ActivityContentConfig.at(id).Goto);
    });
}

// Fills a row for a pack paid with money. Its btnGo carries the price and starts the purchase
// through buyPack, while btnGet claims a reward that is ready.
void WelfareView::fillRmbPack(Widget& cell, const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const RechargeRow* product = RechargeConfig.find(content.recharge_id);
    cell.at<Text>("txtTitle").setString(content.desc);
    cell.at("btnGo/img").setVisible(false);
    // A product with rmb 6 reads "￥6"; one missing from the recharge table reads "￥0".
    cell.at<Text>("btnGo/txt").setString("￥" + std::to_string(product ? product->rmb : 0));
    cell.at("got").setVisible(false);
    cell.at("sellOut").setVisible(false);
    cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
    auto& progress = cell.at<Text>("txtPgs");
    const bool limited = content.buy_limit_type != 0;
    if (limited) {
        progress.setVisible(true);
        progress.setString(
            formatText(limitText(content.buy_limit_type), content.buysLeft(record.progress), content.buy_limit));
        // With a limit of 5, a progress of 5 turns the text to the sold-out colour, and a lower
        // progress keeps the usual one.
        progress.setTextColor(record.progress == content.buy_limit ? kSoldOutColor : kLimitColor);
        cell.at("btnGo").setVisible(record.state == ActState::Got);
    } else {
        progress.setVisible(false);
        // A pack without a limit can be bought again, so its button stays in state Finish too; a
        // limited one shows it only in state Got.
        cell.at("btnGo").setVisible(record.state == ActState::Got || record.state == ActState::Finish);
    }
    fillRewards(cell, content.award, content.discount);
    onClick(cell.at("btnGo"), [this, id, limited] { buyPack(id, limited); });
    onClick(cell.at("btnGet"), [this, id] { ctrler_.c2sGetReward(id); });
}

void WelfareView::buyPack(int contentId, bool limited) {
    if (!ctrler_.checkActCanBuy(contentId)) return;
    const ActivityContentRow& content = ActivityContentConfig.at(contentId);
    if (limited) {
        // Looks up the present record, as purchases may have been counted since the row was built.
        // At a limit of 5, a progress of 5 or more ends in the tip; without a record the request
        // goes ahead.
        const ActivityContent* record = db_.getActContent(contentId);
        if (record && record->progress >= content.buy_limit) return Game.tipMsg("无剩余购买次数");
    }
    Game.rcgCom->reqRcg(content.recharge_id, true);
}

void WelfareView::fillSpecial(Widget& cell, const ActivityContent& record) {
    const int id = record.content_id;
    fillClaimRow(cell, record);
    cell.at("txtPgs").setVisible(false);
    // Two contents have an action here: 7001 opens the age registration while no positive age is
    // known, and 6001 opens phone binding while none is bound. In other cases the click does
    // nothing.
    onClick(cell.at("btnGo"), [id] {
        if (id == 7001 && sdk_util::getUseAge().value_or(0) <= 0) {
            sdk_util::showRegUseAgeView();
        } else if (id == 6001 && !Game.loginDB->getIsPhoneBind()) {
            sdk_util::showBindPhoneView();
        }
    });
}

void WelfareView::fillGiftCode(Widget& cell, int activityId) {
    auto& field = cell.at<TextField>("txtField");
    field.setString("");
    field.setPlaceHolderColor(Color::rgb(0xffffff));
    cell.at<Text>("txtContent").setString(ActivityConfig.at(activityId).desc);
    auto& time = cell.at<Text>("txtTime");
    time.setString("活动时间:" + ctrler_.getShowTime(activityId, true, false).text);
    time.setVisible(false);
    Weak<Node> held = &field;
    onClick(cell.at("btnPaste"), [held](Node& button) {
        auto& paste = static_cast<Widget&>(button);
        // Disabled until the delayed step below, so a second press cannot start another read while
        // the first is pending.
        paste.setEnabled(false);
        platform_util::delayGetFromClipboard();
        Weak<Node> pasteButton = &button;
        // The clipboard is requested first and read half a second later. Button and field are both
        // held weakly, since the row may be removed during the wait; the pasted text replaces what
        // the field held.
        later(button, kPasteDelay, {&button, [held, pasteButton] {
                                        if (auto* again = dynamic_cast<Widget*>(pasteButton.get())) {
                                            again->setEnabled(true);
                                        }
                                        if (auto* input = dynamic_cast<TextField*>(held.get())) {
                                            input->setString(platform_util::pasteFromClipboard());
                                        }
                                    }});
    });
    onClick(cell.at("btnExchange"), [this, held] {
        auto* input = dynamic_cast<TextField*>(held.get());
        const std::string code = input ? input->getString() : "";
        if (code.empty()) return Game.tipMsg(stringCfgCom.content("zone_please_input"));
        // Result 1 empties the field for the next code. Any other result leaves the text there to
        // be corrected.
        platform_util::c2sExchangeGift(code, {this, [held](int result) {
                                                  auto* again = dynamic_cast<TextField*>(held.get());
                                                  if (result == 1 && again) again->setString("");
                                              }});
    });
}

// Fills lv2 next to the given list, reusing rows instead of clearing them. forceRfs_ has to be set
// for any filling to happen; a claim in fillLoginDay sets it, and it is cleared here once used.
void WelfareView::initLoginList(ListView& chosen) {
    chosen.setVisible(false);
    auto& list = chosen.getParent()->at<ListView>("lv2");
    list.setVisible(true);
    list.jumpToTop();
    if (forceRfs_ && (curActId_ == E_ACT_ID::LOGIN_DAYS || list.getItemCount() == 0)) {
        list.stopAllActions();
        const std::vector<LoginDayRecord> records = db_.getLoginActData();
        // Counted before the surplus is dropped. With 5 rows and 7 records, indexes 0 to 4 are
        // refilled and 5 and 6 appended; with 9 rows and 7 records, two are removed, seven
        // refilled and none appended.
        const int rows = list.getItemCount();
        const int wanted = int(records.size());
        while (list.getItemCount() > wanted) list.removeLastItem();
        const Weak<ListView> held = &list;
        // Existing rows are filled again, then the missing ones appended; each pass counts its own steps.
        for (int index = 0; index < std::min(rows, wanted); ++index) {
            const LoginDayRecord record = records[size_t(index)];
            // The row is looked up by index when the step runs, and skipped if it is gone by then.
            later(list, ((index + 1) / 2) * kLoginRowStep, {this, [this, held, index, record] {
                                                                ListView* again = held.get();
                                                                Widget* row = again ? again->getItem(index) : nullptr;
                                                                if (row) fillLoginDay(*row, record);
                                                            }});
        }
        for (int index = rows; index < wanted; ++index) {
            const LoginDayRecord record = records[size_t(index)];
            // Starts again from 1 for the appended rows: the first comes at once and the next two
            // after 0.023 seconds, however many rows are being refilled.
            const int k = index - rows + 1;
            later(list, (k / 2) * kLoginRowStep, {this, [this, held, record] {
                                                      ListView* again = held.get();
                                                      if (!again) return;
                                                      const Ref<Widget> row = at("itemDailyLogin").deepClone<Widget>();
                                                      row->setVisible(true);
                                                      fillLoginDay(*row, record);
                                                      again->pushBackCustomItem(row);
                                                      again->doLayout();
                                                  }});
        }
    }
    intercept_ = false;
    forceRfs_ = false;
    curActId_ = E_ACT_ID::LOGIN_DAYS;
}

// Serves new rows and reused ones alike, so it sets each control's visibility outright instead of
// relying on the template's. A day missing from the config gets an empty title and no rewards.
void WelfareView::fillLoginDay(Widget& cell, const LoginDayRecord& record) {
    const ActivityLoginRow* row = ActivityLoginConfig.find(record.day);
    cell.setTag(record.day);
    cell.at<Text>("txtTitle").setString(row ? row->desc : "");
    auto& progress = cell.at<Text>("txtPgs");
    progress.setVisible(true);
    progress.setString(record.desc);
    if (record.progress >= record.total) progress.setTextColor(kProgressColor);
    cell.at("btnGo").setVisible(false);
    cell.at("sellOut").setVisible(false);
    cell.at("got").setVisible(record.state == ActState::Finish);
    cell.at("btnGet").setVisible(record.state == ActState::CanSubmit);
    fillRewards(cell, row ? row->award : AttrList{});
    const int day = record.day;
    onClick(cell.at("btnGet"), [this, day] {
        // Set before the request, so that the redraw after the claim refills the rows;
        // initLoginList would leave them unchanged without it.
        forceRfs_ = true;
        ctrler_.c2sGetSignInReward(day);
    });
}

// ---- Refresh and close

void WelfareView::refresh() {
    // Dropped, not queued: whoever holds intercept_ must ask for a refresh afterwards if one is
    // needed, as getMana does when the meal ends.
    if (intercept_) return;
    act_hub::redrawKeepingOffsets(*this, {&at<ListView>("panel/panBottom/lv"), &at<ListView>("panel/panBottom2/lv")},
                                  [this] {
                                      initTop();
                                      // The result tells the helper whether the view is still
                                      // there: true after a normal redraw, false once the view has
                                      // begun to close for lack of activities.
                                      if (!ctrler_.getWelfareIds().empty()) return true;
                                      Game.tipMsg(stringCfgCom.content("act_no_welfare"));
                                      destroy();
                                      return false;
                                  });
}

// Closes slowly: the view is hidden at once, its lists are emptied a few rows at a time, and
// UIer::destroy runs only when all three are empty, so the cost of removing many rows is spread
// out.
void WelfareView::destroy(Task closed) {
    if (isDirty()) return;
    setVisible(false);
    beginSlowClose();
    Weak<ListView> lists[] = {&at<ListView>("panel/panBottom2/lv"), &at<ListView>("panel/panBottom/lv2"),
                              &at<ListView>("panel/panBottom/lv")};
    for (const Weak<ListView>& list : lists) {
        // Pending steps would go on appending rows while the lists are being emptied.
        if (ListView* each = list.get()) each->stopAllActions();
    }
    // Takes itself as a parameter because a lambda cannot name itself. The delayed call keeps a
    // copy, since the local variable is gone once destroy returns.
    const auto step = [this, lists, closed](auto& self) -> void {
        bool empty = true;
        for (const Weak<ListView>& list : lists) {
            ListView* each = list.get();
            if (!each) continue;
            // The lists shrink side by side, so the longest sets the time: 10 rows go 3, 3, 3 and
            // 1, which is four passes and three waits of 0.033 seconds.
            for (int n = 0; n < kClosePerStep && each->getItemCount() > 0; ++n) each->removeLastItem();
            empty = empty && each->getItemCount() == 0;
        }
        if (!empty) {
            doSthDelay([self] { self(self); }, kCloseStep);
            return;
        }
        UIer::destroy(closed);
    };
    step(step);
}

// ---- The meal page

void WelfareView::addCallback(Task task) {
    // Outside the animation the task runs at once; during it, the task waits for executeCallback.
    if (!isAnim_) return task();
    callbacks_.push_back(std::move(task));
}

void WelfareView::executeCallback() {
    // The queue is taken out before it is run, so a task that adds another does not change the
    // vector being walked.
    const std::vector<Task> queued = std::exchange(callbacks_, {});
    for (const Task& task : queued) task();
}

void WelfareView::updateManaView() {
    // The queued task calls initTop directly, which redraws the page with the state at that
    // moment.
    if (isAnim_) return addCallback({this, [this] { initTop(); }});
    initTop();
}

// Builds the meal page on the first visit and reuses it later; the part after that runs on each
// redraw and sets up every slot that has a pan.
void WelfareView::initManaView() {
    Node& panel = at("panel");
    if (!manaPage_) {
        const Ref<Node> layout = createLayoutNode("ui/activity/GetManaView");
        // The strong reference keeps the page alive between leaving its layout and joining the
        // panel.
        const Ref<Node> page = &layout->at("panContent2");
        page->removeFromParent();
        page->setAnchorPoint({0, 0});
        page->setPosition({0, 0});
        panel.addChild(page);
        bindChildren(*page);
        // Raises the bar above the page, which was added to the panel after it.
        panel.at("bar").setLocalZOrder(10);
        addLogicWidget("bubble", page->at("bubble"));
        Node& holder = page->at("panAnim");
        holder.removeAllChildren();
        const Ref<Spine> figure = Spine::create(kMealEffect, {.ani = "animation"});
        holder.add(figure).fixParentCenterPos();
        manaAnim_ = figure.get();
        manaPage_ = page.get();
    }
    Node& page = *manaPage_;
    page.setVisible(true);
    // The minute of the server's day, as the server and the red dot count the windows, whatever the device's zone.
    const int now = TimeUtil.getTodaySecond() / kSecondsPerMinute;
    page.at("bubble").setVisible(false);
    const std::vector<MealWindow> windows = mealWindows();
    const int special = db_.getSpecialIndex();
    for (size_t at = 0; at < windows.size(); ++at) {
        // Slots count from 1, as do the names of the pans: the first window is slot 1 in pan1. A
        // window without a pan is skipped.
        const int slot = int(at) + 1;
        Node* pan = page.find("pan" + std::to_string(slot));
        if (!pan) continue;
        const MealWindow& window = windows[at];
        const bool claimed = db_.hasGot(slot);
        const MealPhase phase = mealPhase(window, now);
        auto& makeUp = pan->at<Button>("btn2");
        // An unclaimed slot offers the paid make-up once its window has passed and the free meal
        // while it is open. Before the window, or after a claim, neither button shows.
        makeUp.setVisible(!claimed && phase == MealPhase::Passed);
        makeUp.setTitleString(std::to_string(window.price) + stringCfgCom.content("common_gold"));
        auto& eat = pan->at<Button>("btn");
        eat.setVisible(!claimed && phase == MealPhase::Open);
        pan->at<Text>("txtTime").setString(clockOf(window.start) + "-" + clockOf(window.end()));
        auto& full = pan->at<ImageView>("panFood/img");
        auto& empty = pan->at<ImageView>("panFood/imgEmpty");
        full.setVisible(!claimed);
        empty.setVisible(claimed);
        if (slot == special) {
            full.loadTexture(kSpecialFull);
            empty.loadTexture(kSpecialEmpty);
        }
        onClick(eat, [this, slot](Node& button) {
            static_cast<Widget&>(button).setTouchEnabled(false);
            getMana(static_cast<Widget&>(button), slot, false);
        });
        onClick(makeUp, [this, slot](Node& button) {
            static_cast<Widget&>(button).setTouchEnabled(false);
            getMana(static_cast<Widget&>(button), slot, true);
        });
    }
}

// Claims the meal of one slot, counted from 1. A make-up is paid for and therefore checks the
// currency and asks first; a meal within its window is requested straight away.
void WelfareView::getMana(Widget& button, int slot, bool makeUp) {
    const std::vector<MealWindow> windows = mealWindows();
    // The windows are read again here, so the slot is checked against the present list before it
    // is used as an index.
    if (slot < 1 || slot > int(windows.size())) return button.setTouchEnabled(true);
    const MealWindow& window = windows[size_t(slot - 1)];
    const int price = window.price;
    if (makeUp && Game.currencyDB->getCostNum() < price) {
        button.setTouchEnabled(true);
        Game.rcgCom->showRcgTips();
        return;
    }
    button.setTouchEnabled(true);
    // Settled before the request, so the bubble, the clip and the amount in the prompt all follow
    // the same answer.
    const bool special = slot == db_.getSpecialIndex();
    const Weak<Widget> held = &button;
    const auto send = [this, slot, special, held] {
        // Holds refresh() off from the request to the end of the animation. Each way out has to
        // clear it again, or the view would stop refreshing: an error code, a page that is gone,
        // and the timer below.
        intercept_ = true;
        ctrler_.c2sGetMana(
            slot, {this, [this, slot, special, held](int code) {
                       if (code != 0) {
                           intercept_ = false;
                           return;
                       }
                       Node* page = manaPage_.get();
                       if (!page) {
                           intercept_ = false;
                           return;
                       }
                       page->at("bubble").setVisible(special);
                       if (Node* pan = page->find("pan" + std::to_string(slot))) {
                           pan->at("panFood/img").setVisible(false);
                       }
                       isAnim_ = true;
                       if (Widget* again = held.get()) again->setVisible(false);
                       // Slot 2 takes index 1, "chijiaozi". Slots above 3 are clamped and share
                       // the last clip, and the special dish has its own. The figure then goes
                       // back to its idle "animation".
                       const std::string clip = special ? kSpecialClip : kMealClips[size_t(std::clamp(slot, 1, 3) - 1)];
                       if (Spine* figure = manaAnim_.get()) figure->playSeq({clip, "animation"}, {}, true);
                       doSthDelay(
                           [this, held] {
                               // Cleared before the queue runs, as a task that goes through
                               // addCallback would otherwise be queued again.
                               isAnim_ = false;
                               executeCallback();
                               Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
                               if (Widget* again = held.get()) again->setTouchEnabled(true);
                               if (Node* page = manaPage_.get()) page->at("bubble").setVisible(false);
                               // Must come before requestRefresh, because refresh() returns at
                               // once while it is set.
                               intercept_ = false;
                               // The refreshes held meanwhile were used up: the page shows the meal.
                               requestRefresh();
                           },
                           kMealSeconds);
                   }});
    };
    if (!makeUp) return send();
    const int amount = special ? kSpecialAmount : window.amount;
    // The prompt names the price and the amount. Declining does nothing, while confirming and the
    // direct path both run send, which is copied into the dialog because it outlives this method.
    ctrler_.tryShowModalDialog({.content = stringCfgCom.contentfmt("act_mana_tips", price, amount),
                                .callback1 = {this, [](bool) {}},
                                .callback2 = {this, [send](bool) { send(); }},
                                .directCallback = {this, send}});
}
