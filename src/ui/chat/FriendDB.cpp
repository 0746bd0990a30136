/*
 * Holds the player's friend records by player id and answers questions about them with filtered
 * copies. A list reply replaces everything, a push changes single records, and ChatDB moves the
 * newest message id forward as private messages arrive. Unread counts come from comparing that id
 * with the last read one, so both must be kept up to date through updateMsgId and updateNewMsgId.
 * Blocked players stay in the same map and are left out by isListed.
 */
#include "ui/chat/FriendDB.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "types/Palette.h"
#include "util/table_util.h"

GAME_MODULE(FriendDB)

namespace {

using enum E_FRIEND_STATE;

constexpr double kRecommendCooldown = 3;
constexpr double kShareChipCooldown = 300;

// Blocked players and strangers can have records too, but do not count as friends.
bool isListed(const FriendRecord& record) {
    return record.state != BLOCK && record.state != OTHER;
}
bool hasUnread(const FriendRecord& record) {
    return record.new_msg_id > record.msg_id;
}

bool isKnown(E_ONLINE_STATE presence) {
    // Also guards the array index in getOnlineStateStr.
    return presence >= E_ONLINE_STATE::ONLINE && presence <= E_ONLINE_STATE::SEVEN_DAY_NOT_ONLINE;
}

}  // namespace

void FriendDB::store(const FriendEntry& entry) {
    // Replaces the whole record, including message ids set locally since the last reply. An entry
    // without messages gets the id 0.
    records_[entry.player_id] = {entry, entry.msg.empty() ? 0 : entry.msg.front().id,
                                 Game.gameSystemCom->checkDupOpen(E_SYSTEM_TYPE::LEAGUE, entry.dup)};
}

void FriendDB::onProtocol(const s2c_friend_list& reply) {
    // The reply is the complete list, so whoever is missing from it must disappear.
    records_.clear();
    for (const FriendEntry& entry : reply.info) store(entry);
    interactList_ = reply.update_id;
    gotBlessTimes_ = reply.pray;
}

void FriendDB::onProtocol(const s2c_friend_update& push) {
    for (const FriendEntry& entry : push.info) {
        if (entry.op == FriendEntry::kRemove) {
            records_.erase(entry.player_id);
        } else {
            store(entry);
        }
    }
}

void FriendDB::clear() {
    // An empty reply resets the records and the values that come with them; the two cooldown times
    // are kept.
    onProtocol(s2c_friend_list{});
}

const FriendRecord* FriendDB::getMyFriendData(int64_t uid) const {
    return table_util::findIn(records_, uid);
}

E_FRIEND_STATE FriendDB::stateOf(int64_t uid) const {
    const FriendRecord* record = getMyFriendData(uid);
    return record ? record->state : OTHER;
}

// Returns copies, which later updates do not touch. The filter is a plain function pointer, so it
// cannot capture anything.
FriendDB::Records FriendDB::select(bool (*wanted)(const FriendRecord&)) const {
    Records found;
    for (const auto& [uid, record] : records_) {
        if (wanted(record)) found.push_back(record);
    }
    return found;
}

FriendDB::Records FriendDB::getFriendList() const {
    return select(isListed);
}

FriendDB::Records FriendDB::getMyFriendList() const {
    return select([](const FriendRecord& r) { return r.state == MY_FRIEND || r.state == FRIEND_TO_EACH_OTHER; });
}

FriendDB::Records FriendDB::getFriendToEachOtherList() const {
    return select([](const FriendRecord& r) { return r.state == FRIEND_TO_EACH_OTHER; });
}

FriendDB::Records FriendDB::getLeagueCanInvitedList() const {
    return select(
        [](const FriendRecord& r) { return r.state == FRIEND_TO_EACH_OTHER && r.is_can_join_league && r.league == 0; });
}

FriendDB::Records FriendDB::getBlockList() const {
    return select([](const FriendRecord& r) { return r.state == BLOCK; });
}

FriendDB::Records FriendDB::getShowBlessList() const {
    return select([](const FriendRecord& r) { return isListed(r) && r.is_gpray != BlessingState::None; });
}

FriendDB::Records FriendDB::getSortFriendList() const {
    // A friend with unread messages is kept even if the online state is unknown.
    Records sorted =
        select([](const FriendRecord& r) { return isListed(r) && (hasUnread(r) || isKnown(r.is_online)); });
    std::ranges::stable_sort(sorted, {}, [](const FriendRecord& r) {
        // Unread sorts as -1, ahead of online at 0; within a group the higher `dh` comes first.
        // Online friends with 10 and 50 and an offline one with unread messages end up as unread,
        // 50, 10. Widening before the minus keeps the lowest int from overflowing.
        return std::pair(hasUnread(r) ? -1 : int(r.is_online), -int64_t{r.dh});
    });
    return sorted;
}

int64_t FriendDB::getUnreadMsgNum(int64_t uid) const {
    const FriendRecord* record = getMyFriendData(uid);
    if (!record || !isListed(*record) || !hasUnread(*record)) return 0;
    // The distance between the ids serves as the count: read up to 100 and newest 103 gives 3.
    return Value(double(record->new_msg_id) - double(record->msg_id)).asInt();
}

int64_t FriendDB::getAllFriendMsgUnreadNum() const {
    int64_t total = 0;
    for (const auto& [uid, record] : records_) total += getUnreadMsgNum(uid);
    return total;
}

void FriendDB::setMessageId(int64_t uid, int64_t FriendRecord::*which, int64_t messageId) {
    FriendRecord* record = table_util::findIn(records_, uid);
    // Private messages can come from someone without a record; then nothing is stored and no event
    // goes out.
    if (!record) return;
    // The id is taken as it is, without a check that it is higher than the old one.
    record->*which = messageId;
    Game.dispatchCustomEvent(GlobalEvent::ON_FRIEND_CHAT_REFRESH);
}

void FriendDB::updateMsgId(int64_t uid, int64_t messageId) {
    setMessageId(uid, &FriendRecord::msg_id, messageId);
}
void FriendDB::updateNewMsgId(int64_t uid, int64_t messageId) {
    setMessageId(uid, &FriendRecord::new_msg_id, messageId);
}

bool FriendDB::isCanGetBless() const {
    // The count of collected blessings changes with a list reply, not with a push, so the list
    // must be reloaded after collecting for this to be right.
    return gotBlessTimes_ < kDailyBlessings && std::ranges::any_of(records_, [](const auto& entry) {
               return isListed(entry.second) && entry.second.is_gpray == BlessingState::Waiting;
           });
}

std::string FriendDB::getOnlineStateStr(E_ONLINE_STATE presence) {
    // Indexed by the state's number, so the order has to follow the enum.
    constexpr const char* kKeys[] = {"common_online", "common_not_online", "common_not_online_over_7_days"};
    return isKnown(presence) ? stringCfgCom.content(kKeys[int(presence)]) : "";
}

Color FriendDB::getOnlineStateColor(E_ONLINE_STATE presence) {
    if (!isKnown(presence)) return palette::WHITE;
    return presence == E_ONLINE_STATE::ONLINE ? palette::GREEN : palette::DEFAULT_COLOR;
}

void FriendDB::updateRecommendCD() {
    recommendedAt_ = TimeUtil.getCurTimeStamp();
}
bool FriendDB::checkRecommendCDPass() const {
    // Exactly 3 has not passed yet, whereas checkShareChipCd accepts exactly 300.
    return TimeUtil.getCurTimeStamp() - recommendedAt_ > kRecommendCooldown;
}
void FriendDB::updateShareChipCd() {
    chipSharedAt_ = TimeUtil.getCurTimeStamp();
}
bool FriendDB::checkShareChipCd() const {
    return TimeUtil.getCurTimeStamp() - chipSharedAt_ >= kShareChipCooldown;
}
