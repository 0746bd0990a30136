/*
 * Keeps the player's activity records and answers what is open, what can be claimed and which red
 * dots are due. Incoming records are compared with the stored ones for the new mark, then stored;
 * refreshData then settles the states that the client decides, rebuilds the lookup by content id
 * and lists the open welfare activities. Readers get sorted copies, and getUnGotNum combines them
 * with the bowls, the fund and the check flags. records_ and index_ describe one list, so a change
 * to the order or length of the first has to reach the second.
 */
#include "ui/activity/ActivityDB.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivityLoginConfig.h"
#include "config/CornucopiaConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/LocalDB.h"
#include "data/LoginDB.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/DailySignCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"
#include "util/sdk_util.h"

namespace {

/// Contents that the client settles itself: real-name verification and phone binding.
constexpr int kRealNameContent = 7001;
constexpr int kBindPhoneContent = 6001;
/// The official-account gift, which the red count leaves out.
constexpr int kOfficialAccountContent = 9001;
/// The activities that the store-review build hides.
constexpr int kReviewHiddenParam = 134;
/// The fund's own rewards are its contents below this, counted from 90030 (900301 …).
constexpr int kFundBase = 90030;
constexpr int kFundOwnBelow = 200;
/// Group buys that check the player's own conditions.
constexpr int kPersonalGroupBuys[] = {5, 6};
// Prefix of the daily record's key; the activity id follows it, so activity 225 uses
// "act_daily_red225".
constexpr std::string_view kDailyRed = "act_daily_red";

// Sort key for the lists: a lower rank stands nearer the top, and a state not named here goes
// last.
int stateRank(ActState state) {
    switch (state) {
        case ActState::CanSubmit: return 1;
        case ActState::Got: return 2;
        case ActState::Finish: return 3;
        default: return 4;
    }
}

// Gives -1 for a content that the table does not have, which matches none of the kinds treated
// apart.
int kindOf(int contentId) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    return content ? content->type : -1;
}

// An end of 0 means that the content has no end. The end itself is already outside: with an end of
// 1000 the record is open at 999 and expired at 1000.
bool expired(const ActivityContent& record) {
    return record.expire_time != 0 && record.expire_time <= int64_t(TimeUtil.getCurTimeStamp());
}

}  // namespace

bool isCheckReadAct(int activityId) {
    return std::ranges::find(E_CHECK_READ_ACT, activityId) != std::end(E_CHECK_READ_ACT);
}

// The welfare and group-buy lists come from the table alone and are filled just here, so clear()
// must leave them be. The three activities below start with their check flag up.
ActivityDB::ActivityDB() {
    for (const ActivityRow& activity : ActivityConfig) {
        if (activity.type == 2 && activity.show == 1) welfareIds_.push_back(activity.id);
        if (activity.groupbuy_flag > 0) groupBuys_.push_back(activity.id);
    }
    // Stable, so that activities with an equal order keep their place from the table.
    std::ranges::stable_sort(welfareIds_, {}, [](int id) { return ActivityConfig.at(id).order; });
    for (const int id : {E_ACT_ID::NEZHA_IS_COMING, E_ACT_ID::NEZHA_IS_FLYING, E_ACT_ID::NEZHA_IS_COMING2}) {
        checkRed_[id] = true;
    }
}

// ---- Records

void ActivityDB::markNew(ActivityContent& record) const {
    const ActivityContent* stored = getActContent(record.content_id);
    // A new end counts too, beside the state and the progress: a cell's countdown runs to the end that it was built
    // with, and only a record marked new rebuilds it, so a content that the server prolongs or cuts short would go on
    // counting to its old end.
    record.isNew = !stored || stored->state != record.state || stored->progress != record.progress ||
                   stored->expire_time != record.expire_time;
}

void ActivityDB::setActLst(std::vector<ActivityContent> records) {
    for (ActivityContent& record : records) markNew(record);
    resetActList(std::move(records));
    refreshData();
}

// Marks the whole batch before it stores anything, so that each record is compared with the state
// before the batch, even when a content comes twice in it.
void ActivityDB::updateActLst(std::vector<ActivityContent> records) {
    for (ActivityContent& record : records) markNew(record);
    for (ActivityContent& record : records) updateActData(std::move(record));
    refreshData();
}

void ActivityDB::updateActData(ActivityContent record) {
    const auto known = index_.find(record.content_id);
    if (known != index_.end()) {
        records_[known->second] = std::move(record);
        return;
    }
    // The size before the push is the position that the record is about to take. The id is also
    // read here because the next line moves the record away.
    index_[record.content_id] = records_.size();
    records_.push_back(std::move(record));
}

void ActivityDB::resetActList(std::vector<ActivityContent> records) {
    records_ = std::move(records);
    rebuildIndex();
}

void ActivityDB::rebuildIndex() {
    index_.clear();
    // If a content stands in the list twice, the later position wins and lookups find that one.
    for (size_t at = 0; at < records_.size(); ++at) index_[records_[at].content_id] = at;
}

void ActivityDB::clearNew(int contentId) {
    const auto known = index_.find(contentId);
    if (known != index_.end()) records_[known->second].isNew = false;
}

void ActivityDB::refreshData() {
    // The special ids are worked out afresh on each run, so one whose content has gone or is
    // finished falls back to 0.
    specialDrop_ = pickPreview_ = pickActive_ = 0;
    // Backwards, so that removing keeps the walk's place and the record nearest the front is the last to be taken.
    for (size_t at = records_.size(); at-- > 0;) {
        ActivityContent& record = records_[at];
        bool drop = false;
        // For these two the client overrules the state: finished ones leave the list, and the
        // others become claimable once the age is known or the phone is bound. A missing age
        // counts as 0, that is, as not verified.
        if (record.content_id == kRealNameContent || record.content_id == kBindPhoneContent) {
            if (record.state == ActState::Finish) {
                drop = true;
            } else {
                const bool done = record.content_id == kRealNameContent ? sdk_util::getUseAge().value_or(0) > 0
                                                                        : Game.loginDB->getIsPhoneBind();
                record.state = done ? ActState::CanSubmit : ActState::Got;
            }
        }
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        const int kind = content ? content->type : -1;
        // Brings a pack's state in line with its count. With a limit of 5, progress 5 turns Got
        // into Finish, and progress 3 turns Finish back into Got. A limit of 0 sets no cap, so
        // such a pack is not finished here. The kind can match only when the row was found, so
        // content is not null inside.
        if (!drop && kind == E_ACT_CONTENT_KIND::RMB_PACK) {
            const int64_t limit = content->buy_limit;
            if (record.state == ActState::Got && limit != 0 && record.progress == limit) {
                record.state = ActState::Finish;
            } else if (record.state == ActState::Finish && record.progress < limit) {
                record.state = ActState::Got;
            }
        }
        if (!drop && record.id == E_ACT_ID::SPECIAL_OFFER) {
            drop = record.state == ActState::Finish ||
                   (record.expire_time != 0 && record.expire_time < int64_t(TimeUtil.getCurTimeStamp()));
        }
        // From the erase on, the reference to this record no longer names it, hence the continue
        // straight after. The index is out of date until the loop has ended, so nothing inside the
        // loop may look a record up by id.
        if (drop) {
            records_.erase(records_.begin() + std::ptrdiff_t(at));
            continue;
        }
        // A finished content does not become a current special id.
        if (record.state == ActState::Finish) continue;
        if (kind == E_ACT_CONTENT_KIND::SPECIAL_DROP) specialDrop_ = record.content_id;
        if (kind == E_ACT_CONTENT_KIND::PICK_PREVIEW) pickPreview_ = record.content_id;
        if (kind == E_ACT_CONTENT_KIND::PICK_ACTIVE) pickActive_ = record.content_id;
    }
    // Has to come before the welfare loop: isOpen looks records up through the index, whose
    // positions are wrong after a removal.
    rebuildIndex();
    welfareOpenIds_.clear();
    for (const int id : welfareIds_) {
        if (isOpen(id)) welfareOpenIds_.push_back(id);
    }
}

void ActivityDB::resetData() {
    resetJuData();
    specialDrop_ = pickPreview_ = pickActive_ = pickChoice_ = 0;
}

// A new member that holds account data needs its line here, or the next account starts with the
// previous one's value.
void ActivityDB::clear() {
    resetData();
    records_.clear();
    index_.clear();
    readLst_.clear();
    signInRcd_.clear();
    loginCount_ = 0;
    welfareOpenIds_.clear();
    fundBought_ = 0;
    fundTotal_ = 0;
    investment_ = {};
    pool_ = 0;
    todayTimes_ = 0;
    wheelLog_.clear();
    gotMana_.clear();
    specialIdx_ = 0;
}

// The pointer leads into records_, so it holds only until the list next changes; a caller that
// keeps the record longer should take the copy from getActItemData.
const ActivityContent* ActivityDB::getActContent(int contentId) const {
    const auto known = index_.find(contentId);
    return known == index_.end() ? nullptr : &records_[known->second];
}

std::optional<ActivityContent> ActivityDB::getActItemData(int /*activityId*/, int contentId) const {
    const ActivityContent* record = getActContent(contentId);
    return record ? std::optional(*record) : std::nullopt;
}

// The state plays no part: a finished content with time left still counts as open.
bool ActivityDB::isContentOpen(int contentId) const {
    const ActivityContent* record = getActContent(contentId);
    return record && !expired(*record);
}

// While the login data says that it is verifying, the hidden ids are closed before their contents
// are looked at. An activity without a row or without contents is closed too.
bool ActivityDB::isOpen(int activityId) const {
    if (Game.loginDB->isVerifying()) {
        const std::vector<int> hidden = systemParam<std::vector<int>>(kReviewHiddenParam);
        if (std::ranges::find(hidden, activityId) != hidden.end()) return false;
    }
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity || activity->content.empty()) return false;
    return std::ranges::any_of(activity->content, [&](int contentId) {
        if (!isContentOpen(contentId)) return false;
        // The supply activity needs more than an unexpired record: one of its contents must have
        // time left or be claimable.
        if (activityId != E_ACT_ID::SUPPLY) return true;
        const ActivityContent& record = *getActContent(contentId);
        return record.left_time > 0 || record.state == ActState::CanSubmit;
    });
}

// Looks at the first content only, so an activity of mixed kinds is treated as the kind of that
// one.
int ActivityDB::getContentType(int activityId) const {
    const ActivityRow* activity = ActivityConfig.find(activityId);
    return activity && !activity->content.empty() ? kindOf(activity->content.front()) : -1;
}

// Contents without a record are skipped, while expired ones are not filtered out. Exchange
// contents appear only if they are listed for the current four-pick-one choice, so the result
// changes with set4pick1AttendantId.
std::vector<ActivityContent> ActivityDB::getSimpleActData(int activityId) const {
    std::vector<ActivityContent> records;
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return records;
    for (const int contentId : activity->content) {
        const ActivityContent* record = getActContent(contentId);
        if (!record) continue;
        const ActivityContentRow& content = ActivityContentConfig.at(contentId);
        if (content.type == E_ACT_CONTENT_KIND::EXCHANGE && !content.listedFor(pickChoice_)) continue;
        records.push_back(*record);
    }
    // The tuple compares state first, then order, then id: a claimable content of order 9 stands
    // before a content under way of order 1.
    std::ranges::stable_sort(records, {}, [](const ActivityContent& record) {
        return std::tuple(stateRank(record.state), ActivityContentConfig.at(record.content_id).order,
                          record.content_id);
    });
    return records;
}

std::vector<ActivityContent> ActivityDB::getActData(int activityId) const {
    if (activityId != E_ACT_ID::LOGIN_DAYS) return getSimpleActData(activityId);
    std::vector<ActivityContent> records;
    for (const LoginDayRecord& day : getLoginActData()) {
        // The login days share one id and one content id, so a row made here differs from its
        // neighbours by its state alone; a caller that needs the day itself uses getLoginActData.
        records.push_back({.id = day.id, .content_id = day.content_id, .state = day.state, .progress = day.progress});
    }
    return records;
}

std::optional<ActivityContent> ActivityDB::getNextData(int activityId) const {
    const std::vector<ActivityContent> records = getActData(activityId);
    if (records.empty()) return std::nullopt;
    const auto claimable = std::ranges::find(records, ActState::CanSubmit, &ActivityContent::state);
    return claimable != records.end() ? *claimable : records.back();
}

// Reads the stored states directly, without regard to expiry or to the exchange filter of
// getSimpleActData.
bool ActivityDB::checkActiveContenCanSubmit(int activityId) const {
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return false;
    return std::ranges::any_of(activity->content, [this](int contentId) {
        const ActivityContent* record = getActContent(contentId);
        return record && record->state == ActState::CanSubmit;
    });
}

// ---- Sign-in and login days

void ActivityDB::setSignInRcd(const std::string& sign) {
    // Reversed so that day n sits at index n - 1: "0011" is stored as "1100", and days 1 and 2 are
    // signed.
    signInRcd_.assign(sign.rbegin(), sign.rend());
}

// Days below 1 or past the end of the record count as unsigned instead of reading outside the
// string.
bool ActivityDB::isSignIn(int day) const {
    return day >= 1 && day <= int(signInRcd_.size()) && signInRcd_[size_t(day - 1)] == '1';
}

LoginDayRecord ActivityDB::loginDay(int day) const {
    LoginDayRecord record;
    record.day = record.total = day;
    record.progress = loginCount_;
    // The signature is asked first. With 3 login days, a signed day 2 is Finish, an unsigned day 2
    // is CanSubmit, and an unsigned day 5 lies ahead and is Got.
    record.state = isSignIn(day) ? ActState::Finish : day > loginCount_ ? ActState::Got : ActState::CanSubmit;
    record.name = stringCfgCom.contentfmt("act_login_x_day", day);
    record.desc = stringCfgCom.contentfmt("act_login_x_day_p", day, loginCount_, day);
    return record;
}

std::vector<LoginDayRecord> ActivityDB::getLoginActData() const {
    if (loginCount_ <= 0) return {};
    // With fewer than 8 login days, or with none unsigned from day 8 on, the current day decides
    // the page.
    int first = loginCount_;
    for (int day = 8; day <= loginCount_; ++day) {
        if (!isSignIn(day)) {
            first = day;
            break;
        }
    }
    // Pages hold 30 days and count from 0: day 30 gives 59 / 30 - 1 = 0, and day 31 gives 60 / 30
    // - 1 = 1.
    const auto [from, to] = loginDayWindow(std::max((first + 29) / 30 - 1, 0));
    std::vector<LoginDayRecord> records;
    for (int day = from; day <= to; ++day) records.push_back(loginDay(day));
    // Stable, so the days stay in ascending order within each state.
    std::ranges::stable_sort(records, {}, [](const LoginDayRecord& record) { return stateRank(record.state); });
    return records;
}

std::vector<LoginDayRecord> ActivityDB::get7DayLst() const {
    std::vector<LoginDayRecord> records;
    for (int day = 1; day <= std::min(7, lastLoginDay()); ++day) records.push_back(loginDay(day));
    return records;
}

// ---- Read list and check reds

bool ActivityDB::isRead(int activityId) const {
    return std::ranges::find(readLst_, activityId) != readLst_.end();
}

void ActivityDB::setActCheckRed(int activityId, bool flag) {
    checkRed_[activityId] = flag;
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
}

// The investment's flag comes from its own reply in setInvestmentData, so a value given to
// setActCheckRed does not show for it. An activity that has no flag counts as not set.
bool ActivityDB::getActCheckRed(int activityId) const {
    if (activityId == E_ACT_ID::INVESTMENT) return investment_.red_flag > 0;
    const auto flag = checkRed_.find(activityId);
    return flag != checkRed_.end() && flag->second;
}

// ---- Red dots

bool ActivityDB::dailyRedDue(int activityId) const {
    return Game.localDB->isResetDailyRecord(std::string(kDailyRed) + std::to_string(activityId));
}

// The cast's second number is what it asks for: a VIP level for the VIP bowl, a recharge total for
// the other. A player short of it gets only the daily dot, and one who meets it in the VIP bowl
// adds to the count. Without a next cast the count passes through unchanged.
int ActivityDB::bowlRed(int activityId, int kind, int found) const {
    const int left = getRemainTimes(kind);
    const CornucopiaRow* bowl = CornucopiaConfig.find(activityId);
    const std::vector<int>* next = bowl ? bowl->nextCast(left) : nullptr;
    if (!next || next->size() < 2) return found;
    if (kind == kVipBowlKind) {
        if (Game.playerDB->getVip() < (*next)[1]) return dailyRedDue(activityId) ? 1 : 0;
        return found + 1;
    }
    if (JuNowRemainTimes(activityId, kind) > 0) return found + 1;
    if (getJuTotalRcg(kind) < (*next)[1]) return dailyRedDue(activityId) ? 1 : 0;
    return found;
}

// The order of the checks matters, since the early ones return at once: an unread notice gives 1
// whatever else is true, and before any recharge the first-recharge gift has only its daily dot.
// The result serves as a sign that something waits rather than as a full count, because the loops
// stop at the first hit.
int ActivityDB::getUnGotNum(int activityId) const {
    if (isCheckReadAct(activityId) && !isRead(activityId)) return 1;
    if (activityId == E_ACT_ID::MANA) return getManaRed();
    if (activityId == E_ACT_ID::FIRST_RECHARGE_GIFT && Game.rcgCom->getDB().getTotalRcg() <= 0) {
        return dailyRedDue(activityId) ? 1 : 0;
    }
    int found = 0;
    if (activityId == E_ACT_ID::DAILY_SIGN && Game.dailySignCom->checkDailySignRed()) ++found;
    if (activityId == E_ACT_ID::FUND && Game.actCom->getFundRed()) ++found;
    const int kind = getContentType(activityId);
    if (kind == kVipBowlKind || kind == kRechargeBowlKind) {
        found = bowlRed(activityId, kind, found);
    } else if (kind == E_ACT_CONTENT_KIND::EXCHANGE) {
        for (const ActivityContent& record : getActData(activityId)) {
            const ActivityContentRow& content = ActivityContentConfig.at(record.content_id);
            // A limit type of 0 means no limit, so such an exchange stays available whatever its
            // progress.
            const bool left = content.buysLeft(record.progress) > 0 || content.buy_limit_type == 0;
            if (left && Game.checkConditionList(content.costs())) {
                ++found;
                break;
            }
        }
    }
    if (found > 0) return found;

    const ActivityRow* activity = ActivityConfig.find(activityId);
    const int groupBuy = activity ? activity->groupbuy_flag : 0;
    bool daily = false;
    // Stays true for an empty list, so a check flag adds no dot to an activity without records.
    bool allFinished = true;
    for (const ActivityContent& record : getActData(activityId)) {
        if (record.state != ActState::Finish) allFinished = false;
        if (record.state == ActState::CanSubmit) {
            // Content 900301 leaves 1 after division by 90030, so it counts only when the fund is
            // bought; an id of 900500 would leave 200 and go on to the branches below.
            if (activityId == E_ACT_ID::FUND && record.content_id % kFundBase < kFundOwnBelow) {
                if (isFundBought()) ++found;
            } else if (activityId == E_ACT_ID::FIRST_RECHARGE_GIFT) {
                if (Game.actCom->checkContentExtCdn(record.content_id, false)) daily = true;
            } else if (std::ranges::find(kPersonalGroupBuys, groupBuy) != std::end(kPersonalGroupBuys)) {
                if (Game.actCom->checkContentExtCdn(record.content_id, false)) ++found;
            } else if (record.content_id != kOfficialAccountContent) {
                ++found;
            }
        }
        if (found > 0) break;
    }
    if (getActCheckRed(activityId) && !allFinished) ++found;
    // The first-recharge gift's claimable contents ask for a dot once a day, and only if nothing
    // else has raised the count.
    if (daily && found == 0) return dailyRedDue(activityId) ? 1 : 0;
    return found;
}

int ActivityDB::getManaRed() const {
    return curMana_ > 0 && !hasGot(curMana_) ? 1 : 0;
}

bool ActivityDB::hasGroupBuyOpen() const {
    return std::ranges::any_of(groupBuys_, [this](int id) { return isOpen(id); });
}

// ---- Fund and investment

void ActivityDB::setFundData(int bought, int64_t total) {
    fundBought_ = bought;
    fundTotal_ = total;
}

void ActivityDB::setInvestmentData(const s2c_activity_investment& reply) {
    InvestmentData data;
    // Keeps the round within 1 and the table's number of rounds: with 3 rounds, 0 becomes 1 and 5
    // becomes 3. An empty table still gives 1.
    data.round = std::min(std::max(1, reply.round), std::max(1, investRounds()));
    data.day = reply.day;
    data.got_awards = reply.got_awards;
    data.red_flag = common_util::missingDays(reply.day, reply.got_awards) > 0 ? 1 : 0;
    investment_ = std::move(data);
}

// ---- Treasure bowls

void ActivityDB::setJuData(int kind, BowlData record) {
    const auto stored = bowls_.find(kind);
    // An empty log in the new record means that none came along, so the stored one is copied over
    // before the record is replaced.
    if (stored != bowls_.end() && record.roll_log.empty()) record.roll_log = stored->second.roll_log;
    bowls_[kind] = std::move(record);
}

void ActivityDB::resetJuData() {
    bowls_.clear();
}

const BowlData& ActivityDB::getJuData(int kind) const {
    // Shared by every unknown kind, so that a reference can be returned without adding an entry to
    // the map.
    static const BowlData empty;
    const auto stored = bowls_.find(kind);
    return stored == bowls_.end() ? empty : stored->second;
}

void ActivityDB::addJuLog(int kind, std::string entry) {
    // Creates the bowl's record if there is none yet, so an entry may arrive before the bowl's
    // data.
    std::vector<std::string>& log = bowls_[kind].roll_log;
    log.insert(log.begin(), std::move(entry));
}

int ActivityDB::JuNowRemainTimes(int activityId, int /*kind*/) const {
    // Whatever the kind, the recharge bowl's record counts.
    const BowlData& bowl = getJuData(kRechargeBowlKind);
    if (!bowl.accu_recharged) return 0;
    const CornucopiaRow* row = CornucopiaConfig.find(activityId);
    if (!row) return 0;
    const auto reached = std::ranges::count_if(row->con_list, [&](const std::vector<int>& cast) {
        return cast.size() >= 2 && cast[1] <= *bowl.accu_recharged;
    });
    // With casts that ask for 100, 500 and 1000 and a recharge of 600, two are reached; if one
    // award is taken, 1 remains. Never falls below 0, even if more awards are taken than casts
    // reached.
    return std::max(0, int(reached) - int(bowl.got_award.size()));
}

// ---- Time windows

bool ActivityDB::hasGot(int index) const {
    return std::ranges::find(gotMana_, index) != gotMana_.end();
}

// Adding an index twice leaves a single entry.
void ActivityDB::addGotIdx(int index) {
    if (!hasGot(index)) gotMana_.push_back(index);
}
