// The cultivation rank, the worship list and the server's red marks.
#include "Game.h"
#include "config/ColorConfig.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/VipOrCave.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "util/table_util.h"

namespace {

constexpr int kDaysPerYear = 360;
/// From here on, parts of a year are left out.
constexpr int kWholeYearsFrom = 100;

// Raises anything below `InitDhId` to it, so a rank of 0 still finds a row. Functions that call
// `DhConfig.get` directly take the rank as it is given.
const DhRow& rankRow(int rankId) {
    return DhConfig.get(std::max(rankId, InitDhId));
}

// Null at the top rank, whose `next_id` leads to no row; callers must check.
const DhRow* findNextRank(int rankId) {
    return DhConfig.find(DhConfig.get(rankId).next_id);
}

}  // namespace

// A rank that has not arrived reads as 0 and is raised to `InitDhId` here.
int PlayerDB::getCurDHId() const {
    return std::max(Value(getRoleAttrByType(E_BASE_ATTR::DH_ID)).asInt(), InitDhId);
}

std::string PlayerDB::getDHName(std::optional<int> rankId) const {
    return rankRow(rankId.value_or(getCurDHId())).name;
}

int PlayerDB::getDHQuality(int rankId) const {
    return rankRow(rankId).quality;
}

Color PlayerDB::getDHNameColor(std::optional<int> rankId, bool secondColor) const {
    // The colour follows the quality, so ranks of equal quality share one.
    const int key = ColorTable::idOf(E_TYPE_FOR_COLOR::ROLE, getDHQuality(rankId.value_or(getCurDHId())));
    return secondColor ? ColorConfig.color2(key) : ColorConfig.color(key);
}

AttrList PlayerDB::getDHCondition(int rankId) const {
    return DhConfig.get(rankId).conditions();
}

std::optional<AttrList> PlayerDB::getNextDhCondition(int rankId) const {
    const DhRow* next = findNextRank(rankId);
    return next ? std::optional(next->conditions()) : std::nullopt;
}

int64_t PlayerDB::getCurDhExpLimit() const {
    return rankRow(getCurDHId()).threshold();
}

int64_t PlayerDB::getDHExpLimit(int rankId) const {
    const DhRow* next = findNextRank(rankId);
    return next ? next->threshold() : 0;
}

int64_t PlayerDB::getNextDhExpProgress() const {
    // Never below 0, even if the experience lags behind the rank's threshold.
    return std::max<int64_t>(saturatingSub(getDHExp(), getCurDhExpLimit()), 0);
}

// Both numbers count from the threshold of the own rank. With thresholds of 1000 and 1500 and an
// experience of 1200, `gained` is 200 and `span` is 500.
DhExpProgress PlayerDB::getCurDhExpProgress() const {
    const int64_t base = getCurDhExpLimit();
    return {.gained = getDHExp() - base, .span = getDHExpLimit(getCurDHId()) - base};
}

bool PlayerDB::checkDHCanUpgrade() const {
    if (!Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::DH)) return false;
    const std::optional<AttrList> conditions = getNextDhCondition(getCurDHId());
    // The top rank has no conditions to meet, and so cannot be upgraded.
    return conditions && Game.checkConditionList(*conditions);
}

const std::vector<DhFuncLine>& PlayerDB::getDHOpenSystemList(int rankId) const {
    return DhConfig.get(rankId).func_list;
}

std::string PlayerDB::getDHDay(int64_t days) const {
    const int64_t years = days / kDaysPerYear, rest = days % kDaysPerYear;
    if (years < 1) return stringCfgCom.contentfmt("common_day", rest);
    // Rounds down, so 359 left-over days give 99 and never carry into the next year. For 400 days
    // it is 40 * 100 / 360 = 11. Three left-over days give 0, and the decimals are then dropped.
    const int64_t hundredths = years < kWholeYearsFrom ? rest * 100 / kDaysPerYear : 0;
    return stringCfgCom.contentfmt("common_year", formatText(hundredths == 0 ? "%d" : "%d.%02d", years, hundredths));
}

std::string PlayerDB::getDHYearAndDay(int64_t days) const {
    if (days < kDaysPerYear) return getDHDay(days);
    // The days are shown even when none are left over: 720 is 2 years and 0 days.
    return stringCfgCom.contentfmt("common_day_and_year", days / kDaysPerYear, days % kDaysPerYear);
}

void PlayerDB::onProtocol(const s2c_dh_worship& reply) {
    worshipList_ = reply.value;
    // `isCanGetWorship` needs this order for its binary search, and `getCurCanGetWorshipId` for
    // taking the last entry as the highest rank.
    std::ranges::sort(worshipList_);
}

bool PlayerDB::isCanGetWorship(int rankId) const {
    return std::ranges::binary_search(worshipList_, rankId);
}

std::optional<int> PlayerDB::getCurCanGetWorshipId() const {
    return worshipList_.empty() ? std::nullopt : std::optional(worshipList_.back());
}

void PlayerDB::onProtocol(const s2c_kv_info& reply) {
    // A mark missing from this reply must not keep its old value; it goes back to the default in
    // `isNotify`.
    redMarks_.clear();
    for (const RedMark& mark : reply.info) redMarks_[mark.type] = mark.value == 1;
    Game.dispatchCustomEvent(GlobalEvent::ROLE_RED_NOTIFY);
}

bool PlayerDB::isNotify(E_PLAYER_RED_TYPE type) const {
    return table_util::valueOr(redMarks_, type, type != E_PLAYER_RED_TYPE::YULING_RESET);
}

void PlayerDB::cancelNotify(E_PLAYER_RED_TYPE type) {
    // Stores false instead of erasing the entry, since a missing mark would count as on again.
    redMarks_[type] = false;
    Game.dispatchCustomEvent(GlobalEvent::ROLE_RED_NOTIFY);
}

void PlayerDB::onProtocol(const s2c_server_info& reply) {
    setServerOpenTime(reply.open_time);
}

// The text is filled in whether or not the perk is open.
SysConditionState PlayerDB::getSysCondtionState(int parameterId, std::optional<std::string> format) const {
    const VipOrCave perk = VipOrCave::ofParam(parameterId);
    return {
        .met = perk.metBy(getVip(), Game.ccBuildingCom->getBuildingLvByType(E_BUILDING_TYPE::DONGFU)),
        .text = formatText(format ? *format : stringCfgCom.content("bow_double_challenge"), perk.vip, perk.caveLevel)};
}
