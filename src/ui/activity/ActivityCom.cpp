/*
 * Controls activities, welfare pages and their side features: it requests records, keeps them in
 * `db_`, and tells the HUD and views when they change. Net handlers set up in the constructor
 * store the data that arrives, while the request methods carry a callback that continues the
 * caller's work, such as opening a view once its data is there. The first full list matters most,
 * since bowls, fund and the four-pick-one prompt are all looked up in it; work that needs it waits
 * in `afterFirstList_`. `clear` drops the account's data, the waiting tasks and any touch block.
 */
#include "ui/activity/ActivityCom.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/BaseAttendantConfig.h"
#include "config/MealWindows.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/TransSceneCom.h"
#include "engine/core/Saturating.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/SystemFuncType.h"
#include "types/ToolType.h"
#include "ui/activity/ActivityView.h"
#include "ui/activity/CCAttendantActSelect.h"
#include "ui/activity/CCNewGroupBuy.h"
#include "ui/activity/DailySignCom.h"
#include "ui/activity/LotteryAct.h"
#include "ui/activity/RewardTextView.h"
#include "ui/activity/SignInView.h"
#include "ui/activity/WelfareView.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/CCPreviewAward.h"
#include "ui/common/UIManager.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/recharge/RmbRcg.h"
#include "ui/role/PlayerDB.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/tool/ToolCom.h"

GAME_MODULE(ActivityCom)

namespace {

constexpr int64_t kDay = 86400;
/// The login-day content, whose claim names the day.
constexpr int kLoginDayContent = 8001;
/// The time-window gift.
/// The content whose record ends the timed gift.
constexpr int kTimedGiftContent = 1301;
/// The special offers' activity is the first number of this parameter.
constexpr int kSpecialOfferParam = 67;
constexpr int kManaTick = 5;
/// The recharge condition of the growth fund's contents: the fund is bought.
constexpr int kFundRecharge = 5;
// The pause in seconds between two looks of `waitForHome` at whether the home city is on stage.
constexpr double kHomePoll = 0.5;
const Color kForeverColour = Color::rgb(0x56fd14);

// Both ranges include their ends; 10005 to 10010 lie between them and are not wheels.
bool isWheel(int activityId) {
    return (activityId >= 10001 && activityId <= 10004) || (activityId >= 10011 && activityId <= 10099);
}

// An id without a row is shown as its number, so a tip can still be formed.
std::string attendantName(int tid) {
    const BaseAttendantRow* row = BaseAttendantConfig.find(tid);
    return row ? row->name : std::to_string(tid);
}

bool ownsAttendant(int tid) {
    return Game.attendantDB->findAttendant(tid) != nullptr;
}

// Both bowls answer with the same message, so one conversion serves them; the kind is kept apart
// by the caller.
BowlData bowlOf(const s2c_bowl_data& reply) {
    return {.left = reply.left,
            .accu_recharged = reply.accu_recharged,
            .got_award = reply.got_award,
            .roll_log = reply.roll_log};
}

}  // namespace

ActivityCom::ActivityCom() {
    // The order matters: a window's place in this list, counted from 1, is the number stored as
    // the current one.
    windows_ = mealWindows();
    scheduleUpdate(kManaTick);
    // The prompt can become due on entering the home city or when a function opens. Both go
    // through `afterFirstList`, because the check reads contents that are unknown before the first
    // list.
    registerEventListener(GlobalEvent::ON_ENTER_HOME_VIEW, [this] {
        afterFirstList({this, [this] { check4pick1ActSelect(); }});
    });
    registerEventListener(GlobalEvent::ON_SYSTEM_OPEN, [this] {
        afterFirstList({this, [this] { check4pick1ActSelect(); }});
    });

    registerNetHandler(cmd::ActivityInfo, [this](const s2c_activity_info& record) { onFullList(record); });
    registerNetHandler(cmd::ActivityUpdate, [this](const s2c_activity_update& record) { onUpdate(record); });
    // As in the other handlers here, a refused reply is dropped and the stored values stay. The
    // new totals are stored before the notice goes out, so listeners read them.
    registerNetHandler(cmd::ActivityFund, [this](const s2c_activity_fund& record) {
        if (record.code != 0) return;
        db_.setFundData(record.bought, record.total);
        Game.notify(cmd::ActivityFund, record);
    });
    registerNetHandler(cmd::ActivityInvestment, [this](const s2c_activity_investment& record) {
        if (record.code != 0) return;
        db_.setInvestmentData(record);
        Game.notify(cmd::ActivityInvestment, record);
    });
    registerNetHandler(cmd::ActivityPick, [this](const s2c_activity_pick& record) {
        if (record.code == 0) db_.set4pick1AttendantId(record.att_tid);
    });
    // New log entries go to `LotteryAct` without being stored; the log in `db_` is set by
    // `c2sGetLotteryData`.
    registerNetHandler(cmd::WheelLog, [this](const s2c_wheel_log& record) {
        if (record.code == 0) call(&LotteryAct::updateLog, record.roll_log);
    });
    registerNetHandler(cmd::WheelPool, [this](const s2c_wheel_pool& record) {
        if (record.code != 0) return;
        db_.setPoolData(record.pool);
        call(&LotteryAct::initText);
    });
    // Makes one handler for each kind of bowl. `kind` is captured by value because the handler
    // outlives this call, and the activity id is read when the reply comes, after `requestBowl`
    // has set it.
    const auto bowlData = [this](int kind) {
        return [this, kind](const s2c_bowl_data& record) {
            if (record.code != 0) return;
            db_.setJuData(kind, bowlOf(record));
            call(&ActivityView::initJubaopen, kind == kVipBowlKind ? vipBowl_ : rechargeBowl_, kind);
        };
    };
    registerNetHandler(cmd::VipBowlData, bowlData(kVipBowlKind));
    registerNetHandler(cmd::RechargeBowlData, bowlData(kRechargeBowlKind));
    // The reply brings the new entries alone. They are appended one by one, and then the view gets
    // the whole stored log.
    const auto bowlLog = [this](int kind) {
        return [this, kind](const s2c_bowl_log& record) {
            if (record.code != 0) return;
            for (const std::string& entry : record.roll_log) db_.addJuLog(kind, entry);
            call(&ActivityView::updateLog, db_.getJuLog(kind), kind);
        };
    };
    registerNetHandler(cmd::VipBowlLog, bowlLog(kVipBowlKind));
    registerNetHandler(cmd::RechargeBowlLog, bowlLog(kRechargeBowlKind));
    // Claimed windows and the special position are both stored before the page is redrawn from
    // them.
    registerNetHandler(cmd::ManaData, [this](const s2c_mana_data& record) {
        if (record.code != 0) return;
        db_.setGotManaLst(record.got_list);
        db_.setSpecialIndex(record.spec_pos);
        call(&WelfareView::updateManaView);
    });
}

void ActivityCom::clear() {
    // Beyond the bowls and the special ids, nothing of the account may stay for the next one.
    db_.clear();
    reset();
    // Work that needs the activity list has to wait again, until the next account's list arrives.
    hasInitActData_ = false;
    pickWaiting_ = false;
    // Tasks queued for this account must not run on the list of the next.
    afterFirstList_.clear();
    // Lifted at once, or the next session would begin with touches off until the timer ran out.
    if (touchBlock_) unblockTouches();
}

void ActivityCom::reset() {
    fundRed_ = true;
}

void ActivityCom::refreshData() {
    db_.refreshData();
    refreshView();
}

// Runs the window check on the second of the day; the elapsed time plays no part.
void ActivityCom::update(double /*dt*/) {
    checkManaWindows(TimeUtil.getTodaySecond());
}

// ---- Records

void ActivityCom::onFullList(const s2c_activity_info& record) {
    if (record.code != 0) return;
    // Set before the waiting tasks run, so that a task which calls `afterFirstList` again runs its
    // work directly instead of queueing it.
    hasInitActData_ = true;
    db_.setActLst(record.info);
    db_.setSignInRcd(record.sign);
    db_.setLoginCount(record.login);
    // The bowls have data of their own, requested by kind. This has to follow `setActLst`, since
    // `requestBowl` searches the stored list for the content to ask about.
    for (const ActivityContent& content : record.info) {
        const ActivityContentRow* row = ActivityContentConfig.find(content.content_id);
        if (!row) continue;
        if (row->type == kVipBowlKind || row->type == kRechargeBowlKind) requestBowl(row->type, {});
    }
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
    refreshView();
    // The queue is emptied before the tasks run, so each runs once and none can change the list
    // being walked.
    for (Task& task : std::exchange(afterFirstList_, {})) task();
}

void ActivityCom::onUpdate(const s2c_activity_update& record) {
    if (record.code != 0) return;
    // Merged into the store first, as the events and refreshes below make their listeners read it.
    db_.updateActLst(record.info);
    Game.sevenDayDB->onProtocol(record);
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
    Game.dispatchCustomEvent(GlobalEvent::ON_ACT_UPDATE, Value(HudTopic::Activity));
    refreshView();
    // Covers an activity that opens while the player is online; the listeners in the constructor
    // cover entering the home city.
    check4Pick1OnActOpen();
    Game.notify(cmd::ActivityUpdate, record);
}

void ActivityCom::c2s_activity_info(Task done) {
    // `done` doesn't look at the reply's code, so a caller that depends on the list must test the
    // store itself, as `openWelfareView` does.
    request(cmd::ActivityInfo, {0}, [done](const s2c_activity_info&) { done(); });
}

void ActivityCom::c2s_activity_infobyId(int activityId, Task done) {
    request(cmd::ActivityUpdate, {activityId}, [done](const s2c_activity_update&) { done(); });
}

void ActivityCom::c2sGetReadList(Task done) {
    // A refused reply leaves the earlier list of read activities in place, and `done` still runs.
    request(cmd::ActivityReadList, {0}, [this, done](const s2c_activity_read_list& reply) {
        if (reply.code == 0) db_.setReadLst(reply.acts);
        done();
    });
}

void ActivityCom::c2sRead(int activityId, Task done) {
    request(cmd::ActivityRead, {activityId}, [this, activityId, done](const CodeReply& reply) {
        // The test keeps an activity from being entered twice when it is opened again.
        if (reply.code == 0 && !db_.isRead(activityId)) db_.addReadAct(activityId);
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
        refreshView();
        done();
    });
}

void ActivityCom::c2sGetReward(int contentId, Done done) {
    // Two conditions are tested here before anything is sent. A refusal shows its tip and returns
    // without calling `done`; a content without a row skips both tests and is left to the server.
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (content && Game.playerDB->getVip() < content->vip) {
        return Game.rcgCom->showRcgTips(stringCfgCom.contentfmt("vip_prvge_get", content->vip),
                                        stringCfgCom.content("vip_prvge_buy2"));
    }
    // Growth fund rewards need the fund itself, as last stored by the fund handler.
    if (content && content->need_recharge == kFundRecharge && !db_.isFundBought()) {
        return Game.tipError(ActivityCode::FundNotBought);
    }
    request(cmd::ActivityReward, {contentId, "", 0}, [this, done](const CodeReply& reply) {
        refreshView();
        done(reply.code);
    });
}

void ActivityCom::c2sGetSignInReward(int day, Done done) {
    // The seven days share one content, so the day goes along in the request's last number. Too
    // low a VIP level opens the page on how to gain it, and `done` is not called.
    const ActivityContentRow* content = ActivityContentConfig.find(kLoginDayContent);
    if (content && Game.playerDB->getVip() < content->vip) {
        Game.toolCom->openGainWayUI(AttrTriple(E_ROLE_ATTR_TYPE::PLAYER, E_ROLE_ATTR::VIP));
        return;
    }
    request(cmd::ActivityReward, {kLoginDayContent, "", day}, [this, done](const CodeReply& reply) {
        refreshView();
        done(reply.code);
    });
}

void ActivityCom::c2sExchangeGift(int contentId, const std::string& code) {
    // The typed code travels in the request's second field, which is empty for ordinary rewards.
    request(cmd::ActivityReward, {contentId, code, 0}, [this](const CodeReply&) { refreshView(); });
}

void ActivityCom::onCheckExechange(int contentId) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    const ActivityContent* record = db_.getActContent(contentId);
    if (!content || !record) return;
    // What is left of the purchase limit after the progress recorded so far; it counts only when
    // the limit type is not 0.
    const int64_t remaining = content->buysLeft(record->progress);
    if (remaining <= 0 && content->buy_limit_type != 0) return Game.tipMsg(stringCfgCom.content("act_exchange_tips2"));
    const AttrList costs = content->costs();
    if (!Game.checkEnoughAndTips(costs)) return;
    // Starts at the largest value so that the first cost sets it and each further one can only
    // lower it. Owning 25 and 9 with costs of 10 and 2 allows 2 and 4 exchanges, so 2 in all.
    int64_t affordable = std::numeric_limits<int64_t>::max();
    for (const AttrTriple& cost : costs) {
        if (cost.num > 0) affordable = std::min(affordable, Game.getNum(cost) / cost.num);
    }
    // Without any cost the count would still be at its starting maximum, so nothing is offered.
    if (costs.empty() || affordable <= 0) return;
    // The picker is skipped when there is nothing to choose: one left or one affordable. Limit
    // types above 2 also exchange one at a time.
    if (content->buy_limit_type > 2 || remaining == 1 || affordable == 1) return c2sActivityExChange(contentId, 1);
    // The picker's upper end: able to pay for 7 with 3 left under the limit gives 3; without a
    // limit it gives 7.
    UseToolParams params{.nMaxUseNum = content->buy_limit_type == 0 ? affordable : std::min(affordable, remaining),
                         .award = content->award.empty() ? AttrTriple() : content->award.front(),
                         .contentId = contentId};
    Game.toolCom->openUseToolUI(std::nullopt, E_USE_TOOL_MODE::ACTECHANGE, params);
}

void ActivityCom::c2sActivityExChange(int contentId, int64_t count, Task done) {
    request(cmd::ActivityExchange, {contentId, count}, [done](const CodeReply& reply) {
        // Unlike the reward requests, a refusal doesn't reach the caller: `done` runs on success
        // alone.
        if (reply.code == 0) done();
    });
}

bool ActivityCom::checkActCanBuy(int contentId) const {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    // Tests ownership of the attendant and nothing else; VIP level and payments belong to
    // `checkContentExtCdn`. A content without a row or without such a condition passes.
    if (!content || content->need_att <= 0 || ownsAttendant(content->need_att)) return true;
    Game.tipMsg(stringCfgCom.contentfmt("act_need_attr_tips", attendantName(content->need_att)));
    return false;
}

bool ActivityCom::checkContentExtCdn(int contentId, bool showTips) const {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content) return true;
    // Gives false in either case, so with `showTips` off the method serves as a silent query.
    const auto refuse = [showTips](const std::string& tip) {
        if (showTips) Game.tipMsg(tip);
        return false;
    };
    const int vip = Game.playerDB->getVip();
    if (content->need_att > 0) {
        const bool owned = ownsAttendant(content->need_att);
        // When both an attendant and a VIP level are required, missing either gives the one tip
        // that names both. Owning the attendant at VIP 3 where 5 is needed still shows that
        // combined tip.
        if (content->vip > 0 && (!owned || vip < content->vip)) {
            return refuse(
                stringCfgCom.contentfmt("new_groud_buy_cdn2", attendantName(content->need_att), content->vip));
        }
        if (content->vip == 0 && !owned) {
            return refuse(stringCfgCom.contentfmt("new_groud_buy_cdn1", attendantName(content->need_att)));
        }
    }
    // In effect for contents without an attendant condition, because the combined test above has
    // already covered the level for the others.
    if (content->vip > 0 && vip < content->vip)
        return refuse(stringCfgCom.contentfmt("new_groud_buy_cdn3", content->vip));
    // The tip's key ends in the kind of payment: 5, the growth fund, reads "new_groud_buy_rec5".
    if (!content->paymentsMet(paymentsOf()))
        return refuse(stringCfgCom.content("new_groud_buy_rec" + std::to_string(content->need_recharge)));
    return true;
}

// ---- Queries

ActivityContentRow::Payments ActivityCom::paymentsOf() const {
    // Gathered afresh on each call, so a purchase just made counts in the next check.
    return {.recharged = Game.rcgCom->getDB().getTotalRcg() > 0,
            .weekCard = Game.rcgCom->isBoughtWeekCard(),
            .monthCard = Game.rcgCom->isBoughtMonthCard(),
            .fundBought = db_.isFundBought()};
}

std::vector<int> ActivityCom::getActIds() const {
    std::vector<int> ids;
    for (const ActivityRow& activity : ActivityConfig) {
        // Type 1 marks the activity hub's own entries; welfare pages are listed by
        // `getWelfareIds`. The closed and the hidden are left out.
        if (activity.type == 1 && activity.show == 1 && db_.isOpen(activity.id)) ids.push_back(activity.id);
    }
    // The sort is stable, so activities with the same `order` keep their order in the
    // configuration and the tabs don't swap places between calls.
    std::ranges::stable_sort(ids, {}, [](int id) { return ActivityConfig.at(id).order; });
    return ids;
}

std::vector<int> ActivityCom::getHideActIds() const {
    std::vector<int> ids;
    for (const ActivityRow& activity : ActivityConfig) {
        // No type is tested here, so hidden activities of every type are included.
        if (activity.show == 0 && db_.isOpen(activity.id)) ids.push_back(activity.id);
    }
    std::ranges::stable_sort(ids, {}, [](int id) { return ActivityConfig.at(id).order; });
    return ids;
}

std::optional<int> ActivityCom::positionOf(const std::vector<int>& ids, std::optional<int> activityId) const {
    if (!activityId) return std::nullopt;
    // Counted from 1 to match the hubs' tab positions: in the list 7, 9 the id 9 is at 2. An id
    // that is not listed gives nothing.
    const auto found = std::ranges::find(ids, *activityId);
    return found == ids.end() ? std::nullopt : std::optional(int(found - ids.begin()) + 1);
}

std::optional<int> ActivityCom::firstWithRed(const std::vector<int>& ids) const {
    // The first tab with something to collect, not the one with the most.
    for (size_t at = 0; at < ids.size(); ++at) {
        if (db_.getUnGotNum(ids[at]) > 0) return int(at) + 1;
    }
    return std::nullopt;
}

std::optional<int> ActivityCom::getActIdx(std::optional<int> activityId) const {
    return positionOf(getActIds(), activityId);
}

std::optional<int> ActivityCom::getWelfareIdx(std::optional<int> activityId) const {
    return positionOf(getWelfareIds(), activityId);
}

std::optional<int> ActivityCom::getCanSubmitActivityIdx() const {
    return firstWithRed(getActIds());
}

std::optional<int> ActivityCom::getCanSubmitWelfareIdx() const {
    return firstWithRed(getWelfareIds());
}

int64_t ActivityCom::getTotalStep(int contentId) const {
    const ActivityContentRow* row = ActivityContentConfig.find(contentId);
    return row ? row->totalStep() : 0;
}

ActTimeText ActivityCom::getShowTime(int activityId, std::optional<bool> showClock, bool noYear) const {
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return {};
    // The clock is shown unless the caller turns it off.
    const bool clock = showClock.value_or(true);
    const auto date = [&](int64_t stamp) { return TimeUtil.FormatTime1(double(stamp), clock, noYear); };
    const auto range = [&](int64_t from, int64_t to) { return ActTimeText{date(from) + "—" + date(to)}; };
    const ActTimeText forever{stringCfgCom.content("common_forever_open"), kForeverColour};
    const int64_t start = activity->start_time;
    const int64_t end = activity->end_time;
    // `time_type` decides how the numbers in the row are read: as time stamps, as offsets from the
    // server's opening, as a record's expiry or as weeks. An unlisted type gives an empty text.
    switch (activity->time_type) {
        case 0: return forever;
        // The end is exclusive, so the last second that still belongs to the activity is shown.
        case 1: return range(start, end - 1);
        case 2:
            // A span of 300 or more is shown as open forever. Otherwise start counts from 1 and
            // end is included: 3 to 9 runs from offset 2 to one second before offset 9.
            if (end - start >= 300) return forever;
            return range(Game.playerDB->getServerOpenTimeAfter(start - 1),
                         Game.playerDB->getServerOpenTimeAfter(end) - 1);
        case 3: {
            int64_t left = 0;
            // The first content that has a record supplies the expiry for the whole activity. With
            // no record, or once the time is past, the text stays at 00:00:00.
            for (const int contentId : activity->content) {
                if (const ActivityContent* record = db_.getActContent(contentId)) {
                    left = std::max<int64_t>(0, saturatingSub(record->expire_time, int64_t(TimeUtil.getCurTimeStamp())));
                    break;
                }
            }
            // Hours are not folded into days: 90061 seconds left reads 25:01:01.
            return {formatText("%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60)};
        }
        case 5: {
            if (end == 0) return forever;
            const int64_t first = Game.playerDB->getServerOpenTimeAfter(activity->weekStartDay() - 1);
            // Days in the first, partial week, by the weekday it begins on: weekday 2 has a full 7
            // and weekday 1 just 1, so every later week begins on weekday 2.
            constexpr int kFirstWeekDays[] = {1, 7, 6, 5, 4, 3, 2};
            // Held to 1 to 7, the table's range, as it is used as an index.
            const int weekday = std::clamp(TimeUtil.getYTD(double(first)).wday, 1, 7);
            const int64_t firstEnd = saturatingAdd(first, kFirstWeekDays[weekday - 1] * kDay - 1);
            if (start <= 1) return range(first, firstEnd);
            // Week 2 begins the second after the partial week ends, and later ones follow every 7
            // days. Beginning on weekday 4, the first week has 5 days, so week 3 starts 12 days
            // after `first`.
            const int64_t from = saturatingAdd(firstEnd, 1 + (start - 2) * 7 * kDay);
            return range(from, saturatingAdd(from, 7 * kDay - 1));
        }
        default: return {};
    }
}

int64_t ActivityCom::getEndTime(int activityId) const {
    // The timed gift ends with the record of one particular content. Without that record the
    // ordinary rules below apply.
    if (activityId == E_ACT_ID::TIMED_GIFT) {
        if (const ActivityContent* record = db_.getActContent(kTimedGiftContent)) return record->expire_time;
    }
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return 0;
    if (activity->time_type == 1) return activity->end_time;
    if (activity->time_type == 3) {
        // Reads the first content alone, whereas `getShowTime` goes on to the first that has a
        // record. 0 means that no end is known.
        if (activity->content.empty()) return 0;
        const ActivityContent* record = db_.getActContent(activity->content.front());
        return record ? record->expire_time : 0;
    }
    return Game.playerDB->getServerOpenTimeAfter(activity->end_time);
}

int ActivityCom::getActRedNum() const {
    // Gives the count of the first activity that has one, not a sum: counts of 0, 3 and 2 give 3.
    for (const int id : getActIds()) {
        if (const int count = db_.getUnGotNum(id); count > 0) return count;
    }
    return 0;
}

int ActivityCom::getWelfareRedNum() const {
    for (const int id : getWelfareIds()) {
        if (const int count = db_.getUnGotNum(id); count > 0) return count;
    }
    return 0;
}

std::vector<ActivityContent> ActivityCom::getLvGiftLst() const {
    const std::vector<int> param = systemParam<std::vector<int>>(kSpecialOfferParam);
    // Without the parameter there is no special-offer activity to look in.
    if (param.empty()) return {};
    std::vector<ActivityContent> offers;
    const int64_t now = int64_t(TimeUtil.getCurTimeStamp());
    for (const ActivityContent& record : db_.getSimpleActData(param.front())) {
        // An offer that expires at this very second is already left out.
        if (record.state != ActState::Finish && record.expire_time > now) offers.push_back(record);
    }
    return offers;
}

std::optional<ActivityContent> ActivityCom::getLvGiftData() const {
    const std::vector<ActivityContent> offers = getLvGiftLst();
    return offers.empty() ? std::nullopt : std::optional(offers.front());
}

bool ActivityCom::hasTehui(int contentId) const {
    return std::ranges::any_of(getLvGiftLst(),
                               [contentId](const ActivityContent& record) { return record.content_id == contentId; });
}

std::string ActivityCom::getSpecialActKey(int activityId, int contentId) const {
    // The player's id is part of the key, so accounts that share a device keep separate marks.
    return formatText("special_act_open%s_id_%scontentId_%s", Game.playerDB->getPlayerUid().value_or(0), activityId,
                      contentId);
}

void ActivityCom::open(int activityId, int contentId) {
    // Kept in local storage, so `hasOpen` still answers true after a restart.
    Game.localDB->setBoolForKey(getSpecialActKey(activityId, contentId), true);
}

bool ActivityCom::hasOpen(int activityId, int contentId) const {
    return Game.localDB->getBoolForKey(getSpecialActKey(activityId, contentId), false);
}

// ---- Openers

void ActivityCom::openActById(int activityId) {
    // Wheels are told by their content and not by the row's type, so they are tested first. The
    // view then chooses the wheel itself.
    if (db_.getContentType(activityId) == E_ACT_CONTENT_KIND::WHEEL) return openLotteryView();
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return;
    if (activity->type == 1) return openActView(activityId);
    if (activity->type == 2) return openWelfareView(activityId);
}

void ActivityCom::openActView(std::optional<int> activityId) {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::ACTIVITY, true)) return;
    if (getActIds().empty()) return Game.tipMsg(stringCfgCom.content("act_no_act"));
    // Runs beside the chain below, which doesn't wait for it.
    reqToGetInvestmentData();
    // The steps run one after another: the list first, because the bowls and the fund are looked
    // up in it, and the view last. A step whose activity is absent calls its `done` at once, so
    // the chain goes on.
    c2s_activity_info(
        {this, [this, activityId] {
             c2sGetJuData(
                 {this, [this, activityId] {
                      c2sGetDailyJuData(
                          {this, [this, activityId] {
                               c2sGetFund({this, [this, activityId] { openView<ActivityView>(this, activityId); }});
                           }});
                  }});
         }});
}

void ActivityCom::openWelfareView(std::optional<int> activityId) {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::WELFARE, true)) return;
    if (getWelfareIds().empty()) return Game.tipMsg(stringCfgCom.content("act_no_welfare"));
    Game.dailySignCom->reqDailySignInfo();
    c2s_activity_info({this, [this, activityId] {
                           // Tested again, since the reply may have closed the last welfare page
                           // after the first test.
                           if (getWelfareIds().empty()) return Game.tipMsg(stringCfgCom.content("act_no_welfare"));
                           openView<WelfareView>(this, activityId);
                       }});
}

void ActivityCom::openRmbRcgView(std::optional<ActivityContent> offer) {
    openView<RmbRcg>(this, std::move(offer));
}

void ActivityCom::openRankComAwardPreView(int myRank, int awardType) {
    // An award type without a group opens the preview with no rows.
    const auto group = RankCommonAwardTypeMap->find(awardType);
    openView<CCPreviewAward>(
        myRank, group == RankCommonAwardTypeMap->end() ? std::vector<RankCommonAwardRow>() : group->second);
}

// ---- Growth fund

void ActivityCom::c2sGetFund(Task done) {
    const bool hasFund =
        std::ranges::any_of(db_.getActLst(), [](const ActivityContent& record) { return record.id == E_ACT_ID::FUND; });
    // Nothing to ask about, but `done` must still run, or `openActView` would stop here and open
    // nothing.
    if (!hasFund) return done();
    request(cmd::ActivityFund, {0}, [done](const s2c_activity_fund&) { done(); });
}

int64_t ActivityCom::fundRewardsIn(ActState state) const {
    int64_t total = 0;
    for (const ActivityContent& record : db_.getActLst()) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        // Fund contents are known by their recharge condition. Their first award alone is summed,
        // and contents without awards are passed over.
        if (content && content->need_recharge == kFundRecharge && record.state == state && !content->award.empty()) {
            total += content->award.front().num;
        }
    }
    return total;
}

int64_t ActivityCom::getFundToGet() const {
    return fundRewardsIn(ActState::Got);
}

int64_t ActivityCom::getFundGot() const {
    return fundRewardsIn(ActState::Finish);
}

// ---- Investment

void ActivityCom::reqToGetInvestmentData(Task done) {
    // The reply is stored and announced by the handler in the constructor; this callback just
    // continues the caller.
    request(cmd::ActivityInvestment, {0}, [done](const s2c_activity_investment&) { done(); });
}

void ActivityCom::reqToGetInvestmentAward(int day, Task done) {
    request(cmd::ActivityInvestmentAward, {day}, [done](const CodeReply& reply) {
        // The caller's own step comes before the notice to other listeners.
        done();
        Game.notify(cmd::ActivityInvestmentAward, reply);
    });
}

// ---- Lucky wheel

std::optional<int> ActivityCom::getLotteryContenId() const {
    for (const int id : ActivityConfig.getIds()) {
        // The first open wheel with a content is taken, in the order of the configuration's ids.
        if (!isWheel(id) || !db_.isOpen(id)) continue;
        const ActivityRow& activity = ActivityConfig.at(id);
        if (!activity.content.empty()) return activity.content.front();
    }
    return std::nullopt;
}

void ActivityCom::openLotteryView(std::optional<int> contentId) {
    // Without a content the open wheel is looked up; when there is none, the player is told that
    // the activity is closed.
    if (!contentId) contentId = getLotteryContenId();
    if (!contentId) return Game.tipMsg(stringCfgCom.content("common_act_closed"));
    c2sGetLotteryData(*contentId, {this, [this, id = *contentId] {
                                       // Tested when the reply comes, as two quick taps send two
                                       // requests and would otherwise stack two views.
                                       if (!Game.uiManager->isOpen("LotteryAct")) openView<LotteryAct>(this, id);
                                   }});
}

void ActivityCom::c2sGetLotteryData(int contentId, Task done) {
    request(cmd::WheelData, {contentId}, [this, done](const s2c_wheel_data& reply) {
        // On a refusal `done` is not called, so the view doesn't open on an old pool.
        if (reply.code != 0) return;
        db_.setPoolData(reply.pool);
        db_.setTdyLdTimes(reply.today_times);
        db_.setLog(reply.roll_log);
        done();
    });
}

void ActivityCom::c2sDrawAward(int contentId, Callback<void(const s2c_wheel_draw&)> done) {
    request(cmd::WheelDraw, {contentId}, [this, done](const s2c_wheel_draw& reply) {
        // Today's count is stored and shown before the caller gets the reply. `done` runs on a
        // refusal too, so the caller has to read the code.
        if (reply.code == 0) {
            db_.setTdyLdTimes(reply.today_times);
            call(&LotteryAct::initText);
        }
        done(reply);
    });
}

// ---- Treasure bowls

void ActivityCom::requestBowl(int kind, Task done) {
    const auto bowl = std::ranges::find_if(db_.getActLst(), [kind](const ActivityContent& record) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        return content && content->type == kind;
    });
    // Without a bowl of this kind there is nothing to request, and calling `done` keeps the chain
    // in `openActView` going.
    if (bowl == db_.getActLst().end()) return done();
    (kind == kVipBowlKind ? vipBowl_ : rechargeBowl_) = bowl->id;
    // The activity's id was kept above for the view, while the server is asked by the content's
    // id.
    const auto& command = kind == kVipBowlKind ? cmd::VipBowlData : cmd::RechargeBowlData;
    request(command, {bowl->content_id}, [done](const s2c_bowl_data&) { done(); });
}

void ActivityCom::c2sGetJuData(Task done) {
    requestBowl(kVipBowlKind, std::move(done));
}

void ActivityCom::c2sGetDailyJuData(Task done) {
    requestBowl(kRechargeBowlKind, std::move(done));
}

void ActivityCom::c2sCasting(int contentId, Callback<void(const s2c_bowl_cast&)> done) {
    // The reply goes to the caller unread and nothing is stored here, so the code is the caller's
    // to check.
    request(cmd::VipBowlCast, {contentId}, [done](const s2c_bowl_cast& reply) { done(reply); });
}

void ActivityCom::c2sDailyCasting(int contentId, Callback<void(const s2c_bowl_cast&)> done) {
    request(cmd::RechargeBowlCast, {contentId}, [done](const s2c_bowl_cast& reply) { done(reply); });
}

void ActivityCom::openRewardText(int64_t amount, double rate) {
    openView<RewardTextView>(this, amount, rate);
}

void ActivityCom::blockTouches(double seconds) {
    inputDispatcher().setTouchEnabled(false);
    // The earlier timer would end the new block too soon. A block of 2 seconds renewed after 1
    // second lasts until second 3, not second 2.
    unschedule(touchBlock_);
    touchBlock_ = doSthDelay([this] { unblockTouches(); }, seconds);
}

void ActivityCom::unblockTouches() {
    unschedule(touchBlock_);
    // An empty handle means that no block is active, which is what `clear` tests.
    touchBlock_ = {};
    inputDispatcher().setTouchEnabled(true);
}

// ---- Time windows

void ActivityCom::c2sGetManaData(Task done) {
    request(cmd::ManaData, {kMealContent}, [done](const s2c_mana_data&) { done(); });
}

void ActivityCom::c2sGetMana(int index, Done done) {
    request(cmd::ManaClaim, {kMealContent, index}, [this, index, done](const CodeReply& reply) {
        // Marked as claimed on success alone; the caller gets the code in both cases.
        if (reply.code == 0) db_.addGotIdx(index);
        done(reply.code);
    });
}

void ActivityCom::checkManaWindows(int now) {
    // The current window is the one open at this second, by the rule the page and the server read; so a window already
    // running when the client starts is current at the first tick, and one goes out only when its end minute is over.
    int current = 0;
    // Stops at the first open window. The number counts from 1, so that 0 can stand for none being
    // open.
    for (size_t at = 0; at < windows_.size() && current == 0; ++at) {
        if (mealPhaseAt(windows_[at], now) == MealPhase::Open) current = int(at) + 1;
    }
    // Without this test each tick would signal the HUD and redraw the welfare page.
    if (current == db_.getCurMana()) return;
    // Stored before the notice, since the HUD and the page read the current window when told.
    db_.setCurMana(current);
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
    refreshView<WelfareView>();
}

// ---- Four-pick-one

void ActivityCom::reqActivity4pick1(int contentId, int attendantId, Done done) {
    request(cmd::ActivityPick, {contentId, attendantId}, [this, done](const s2c_activity_pick& reply) {
        // The reply's attendant is stored, not the one asked for. The two checks below send
        // attendant 0 and then read the stored choice.
        if (reply.code == 0) db_.set4pick1AttendantId(reply.att_tid);
        done(reply.code);
    });
}

void ActivityCom::afterFirstList(Task task) {
    // Runs the task at once when the list is here; otherwise it waits for `onFullList`, or is
    // dropped by `clear`.
    if (hasInitActData_) return task();
    afterFirstList_.push_back(std::move(task));
}

void ActivityCom::check4pick1ActSelect() {
    const auto [preview, active] = db_.getAttendantActContentId();
    // Nothing to prompt for when neither a preview nor a running activity exists, or when an
    // attendant has been chosen.
    if ((preview == 0 && active == 0) || db_.get4pick1AttendantId() != 0) return;
    // The choice is tested again after the reply, which may bring one made earlier. A preview that
    // the player has closed is not shown again, but a preview id of 0 doesn't count as closed,
    // even though 0 is also the default of the stored value.
    reqActivity4pick1(active, 0, {this, [this, preview = preview](int) {
                                      const int64_t closed =
                                          Game.localDB->getPlayerIntValue("cur_close_4pack1_previeId").value_or(0);
                                      if (db_.get4pick1AttendantId() == 0 && !(preview != 0 && preview == closed))
                                          openAttendantActSelectUI();
                                  }});
}

void ActivityCom::check4Pick1OnActOpen() {
    const auto [preview, active] = db_.getAttendantActContentId();
    if (preview == 0 && active == 0) return;
    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::ACTIVITY_ID)) return;
    // Updates can arrive many times while the prompt waits for the home city, and `pickWaiting_`
    // lets a single one wait.
    if (db_.get4pick1AttendantId() != 0 || pickWaiting_) return;
    const int64_t closed = Game.localDB->getPlayerIntValue("cur_close_4pack1_previeId").value_or(0);
    if (preview != 0 && preview == closed) return;
    pickWaiting_ = true;
    waitForHome({this, [this, active = active] {
                     reqActivity4pick1(active, 0, {this, [this](int) {
                                                       // Prompts if the choice is still open after the
                                                       // reply. The flag is dropped either way, so a later
                                                       // update can prompt again.
                                                       if (db_.get4pick1AttendantId() == 0) openAttendantActSelectUI();
                                                       pickWaiting_ = false;
                                                   }});
                 }});
}

void ActivityCom::waitForHome(Task task) {
    // A battle is a scene pushed over the home city, whose view then leaves the stage.
    const UIer* home = Game.uiManager->getLayer(Place::Home);
    // All three are needed: the current scene can still be the home city while a battle pushed
    // over it has taken its view off the stage.
    if (Game.transSceneCom->getCurScemeName() == Place::Home && home && home->isRunning()) {
        return task();
    }
    // Looks again after half a second, for as long as it takes.
    doSthDelay([this, task] { waitForHome(task); }, kHomePoll);
}

void ActivityCom::openAttendantActSelectUI() {
    // The two checks can both reach this point, and the prompt must not appear twice.
    if (Game.uiManager->isOpen("CCAttendantActSelect")) return;
    openView<CCAttendantActSelect>(this);
}

// ---- Group buy and login days

int ActivityCom::getGroupbuyRed() const {
    for (const int id : db_.getAllGroudBuyList()) {
        // A flag and not a count: 1 as soon as one open group buy has something to collect.
        if (db_.isOpen(id) && db_.getUnGotNum(id) > 0) return 1;
    }
    return 0;
}

void ActivityCom::openNewGroupBuy() {
    // The view is handed no controller: the controller's own refreshes do not reach it.
    make<CCNewGroupBuy>()->addToScene();
}

int ActivityCom::get7CanSubmitNum() const {
    return int(std::ranges::count(get7DayLst(), ActState::CanSubmit, &LoginDayRecord::state));
}

bool ActivityCom::bShowSignInView() const {
    // Shown until all seven days are finished: with 6 finished it still shows, and so it does with
    // no records at all.
    return std::ranges::count(get7DayLst(), ActState::Finish, &LoginDayRecord::state) < 7;
}

void ActivityCom::openSignInView() {
    openView<SignInView>(this);
}

// ---- Content cells

std::string ActivityCom::getGoLabel(int contentId) const {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    const AttrList triples = content ? content->costs() : AttrList{};
    // Without a cost the button reads as a plain "go". Otherwise it shows the first cost, its
    // number followed directly by its name.
    if (triples.empty()) return "前往";
    return std::to_string(triples.front().num) + Game.attrCom->getName(triples.front());
}

void ActivityCom::updateActityItemDesBgStyle(Node* board, int contentId) const {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!board || !content) return;
    // 234 is the least width: a style of 300 gives 300, while 100 and 0 both give 234.
    board->setContentWidth(content->desc_bg_style > 0 ? std::max(content->desc_bg_style, 234) : 234);
}

void ActivityCom::updateActityItemGotoBtnStyle(Node* button, int contentId) const {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    auto* asButton = dynamic_cast<Button*>(button);
    if (!asButton || !content) return;
    const bool gold = content->goto_style > 0;
    const std::string image = gold ? "uires/common/btn_m_12.png" : "uires/common/btn_m_11.png";
    // The same picture serves all three textures of the button, so its look doesn't change with
    // its state.
    asButton->loadTextures(image, image, image);
    if (Text* text = asButton->find<Text>("txt")) {
        text->enableShadow(gold ? Color{76, 29, 8} : Color{91, 27, 125}, {0, -2});
    }
}

void ActivityCom::updateActityItemCountBgStyle(Node* panel, Node* progress, int contentId) const {
    if (!panel) return;
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    // The panel is the backing of the progress text, so it is hidden along with it, and also when
    // the row sets no style.
    if (!content || content->count_bg_style == 0 || !progress || !progress->isVisible()) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    // Style 1 shows the first picture and any other value except 0 the second. A panel that lacks
    // one of the pictures is accepted.
    const bool first = content->count_bg_style == 1;
    if (Node* style = panel->find("imgStyle1")) style->setVisible(first);
    if (Node* style = panel->find("imgStyle2")) style->setVisible(!first);
    if (auto* text = dynamic_cast<Text*>(progress)) text->setTextColor(Color::rgb(0xffffff));
}
