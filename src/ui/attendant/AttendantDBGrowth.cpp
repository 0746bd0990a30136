// Levels, breakthroughs, attributes, inner pellets, talents and totals.
#include "Game.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"

namespace {

// Converts the whole list to read one attribute, so asking for several attributes repeats the
// conversion each time.
double valueOf(const std::vector<rec_attr>& entries, E_FIGHT_ATTR attr) {
    return toFightAttrs(entries)[attr];
}

// The pellet rules below take holes to be activated in order from 1 without gaps. The count is
// then also the highest activated hole: with 3 pellets, holes 1 to 3 are active and hole 4 is
// next.
int activatedCount(const AttendantData& attendant) {
    return int(attendant.pellet.size());
}

// Quality is tested first, so the cost is looked up only for a pellet poor enough to matter. A
// quality equal to the limit still counts.
bool isWorthWashing(const AttendantData& attendant, const Pellet& pellet, int highestQuality) {
    if (pellet.quality > highestQuality) return false;
    const AttrList& cost = PelletRules::getPelletHoleData(attendant.pellet_type, pellet.id).cost_pellet;
    // Only the first cost entry is compared with what the player holds. The empty test must stay
    // in front of `front()`, and it makes a hole without a cost never worth washing.
    return !cost.empty() && Game.getNum(cost.front()) >= cost.front().num;
}

}  // namespace

LevelCap AttendantDB::getCurMaxLevelLimit() {
    const int platform = Game.ccBuildingCom->getFirstBuildingId(E_BUILDING_TYPE::JULINGTAI);
    const int platformLevel = Game.ccBuildingCom->getBuildingData(platform).lv;
    return {levelCapOf(platformLevel), platformLevel};
}

// The cap itself counts as reached: with a cap of 50, level 50 is limited and level 49 is not.
bool AttendantDB::isLevelLimit(int level) {
    return getCurMaxLevelLimit().level <= level;
}

// The cap comes before the price, so an attendant at the cap cannot be upgraded however much the
// player holds. Holding exactly the missing amount is enough.
bool AttendantDB::isCanUpgrade(const AttendantData& attendant) {
    if (isLevelLimit(attendant.level)) return false;
    return getMissingExp(attendant.level, attendant.exp) <= Game.currencyDB->getSeyen();
}

// The costs are checked last, once the step is due and the player's rank reaches its limit. An
// empty cost list passes, since `all_of` is true for no entries.
bool AttendantDB::isCanBreach(int tid, int breach, int level) {
    return isNeedToBreach(tid, breach, level) && getBreachDHLImit(tid, breach) <= Game.playerDB->getCurDHId() &&
           std::ranges::all_of(getBreachComsume(tid, breach), [](const AttrTriple& c) { return Game.checkEnough(c); });
}

// Also answers for an attendant that is not owned, from the template's star and sub-star. An empty
// cost yields false, so there is nothing to point out when no next step has a price.
bool AttendantDB::checkUpgradeStarChipEnough(int tid) const {
    const AttendantData attendant = getAttendantDataByTid(tid);
    const AttrList cost = getAttendantSubStarCost(tid, attendant.star, attendant.sub_star);
    return !cost.empty() && Game.getNum(cost.front()) >= cost.front().num;
}

// Breach, level, star and aptitude come from the caller, which allows a preview of values not
// reached yet. Rank and pellets are always the present ones, and pellets add 0 for an attendant
// that is not owned.
int64_t AttendantDB::getCulBaseAttrValue(int tid, E_FIGHT_ATTR attr, int breach, int level, int star, int subStar,
                                         int extraAptitude) const {
    return calcAttr({tid, breach, level, star, subStar, extraAptitude}, attr, Game.playerDB->getCurDHId(),
                    getPelletAttr(tid, attr));
}

double AttendantDB::getBaseAttr(const AttendantData& attendant, E_FIGHT_ATTR attr) {
    return valueOf(attendant.base_attr, attr);
}

double AttendantDB::getBaseAttr(int tid, E_FIGHT_ATTR attr) const {
    return getBaseAttr(getAttendantDataByTid(tid), attr);
}

// Adds to what `totals` already holds and never resets it, so one object can be passed for several
// attendants in turn.
void AttendantDB::getAttendantBastFightAttr(const AttendantData& attendant, FightAttrs& totals) {
    for (const E_FIGHT_ATTR attr : kBasicAttrs) totals[attr] += getBaseAttr(attendant, attr);
}

double AttendantDB::getAptiAttr(int tid, E_FIGHT_ATTR attr) const {
    return valueOf(getAttendantDataByTid(tid).apti_attr, attr);
}

// Reads the owned record only, whereas `getAptiAttr` falls back on the template. For an attendant
// that is not owned, `getAllAptiByType` is therefore the template aptitude alone.
double AttendantDB::getPelletAttr(int tid, E_FIGHT_ATTR attr) const {
    const AttendantData* attendant = findAttendant(tid);
    return attendant ? valueOf(attendant->pellet_attr, attr) : 0;
}

double AttendantDB::getAllAptiByType(int tid, E_FIGHT_ATTR attr) const {
    return getAptiAttr(tid, attr) + getPelletAttr(tid, attr);
}

// Sums the aptitude entries of all attributes; pellet values are left out, unlike in
// `getAllAptiByType`.
double AttendantDB::getAllAptiValue(const AttendantData& attendant) {
    double sum = 0;
    for (const rec_attr& entry : attendant.apti_attr) sum += entry.value;
    return sum;
}

// Tests the order only, not whether the level has opened the hole. With 3 activated, holes 1 to 4
// pass and hole 5 does not.
bool AttendantDB::checkThisPelletCanActivate(const AttendantData& attendant, int hole) {
    return hole <= activatedCount(attendant) + 1;
}

// With 3 activated and 5 open this is hole 4; with all 5 activated the minimum holds it at 5
// instead of moving on to 6.
int AttendantDB::getNextSelectedPelletId(const AttendantData& attendant) {
    return std::min(activatedCount(attendant) + 1, getActivateMaxPelletId(attendant));
}

// Kept between 1 and the last hole. A level that opens no hole still yields 1, so callers have a
// valid hole to select.
int AttendantDB::getActivateMaxPelletId(const AttendantData& attendant) {
    return std::max(std::min(openHoleCount(attendant.level), lastHole()), 1);
}

PelletArrows AttendantDB::checkThisPagePelletCanActivate(const AttendantData& attendant, int page) {
    const int next = activatedCount(attendant) + 1;
    // While the next hole is still closed there is nothing to lead the player to, so neither arrow
    // shows.
    if (!isThisPelletOpen(attendant.level, next)) return {};
    const int nextPage = pelletIdToPageAndIdx(next).page;
    // If the next hole is on page 2, page 1 shows the right arrow, page 3 the left one and page 2
    // none.
    return {.left = (nextPage < page), .right = (nextPage > page && page < getPelletMaxPage())};
}

std::map<int, int> AttendantDB::getThisPageQualityNumList(const AttendantData& attendant, int page) {
    return countPageQualities(attendant.pellet, page);
}

std::optional<int> AttendantDB::getActivateQualityByPage(const AttendantData& attendant, int page) {
    return pageQuality(attendant.pellet, page);
}

std::optional<int> AttendantDB::checkAttActivePelletQualityWash(const AttendantData& attendant, Code highestQuality) {
    for (const auto& [hole, pellet] : attendant.pellet) {
        if (isWorthWashing(attendant, pellet, highestQuality)) return hole;
    }
    return {};
}

std::optional<int> AttendantDB::checkAttPagePelletQualityWash(const AttendantData& attendant, int page,
                                                              Code highestQuality) {
    for (const auto& [hole, pellet] : attendant.pellet) {
        if (pelletIdToPageAndIdx(hole).page == page && isWorthWashing(attendant, pellet, highestQuality)) return hole;
    }
    return {};
}

// The comparison becomes 1 or 0, not the number of waiting holes: 5 open and 3 activated give 1.
int AttendantDB::getPelletRedNum(const AttendantData& attendant) {
    return openHoleCount(attendant.level) > activatedCount(attendant) &&
           Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::ATTENDANT_PELLET);
}

int AttendantDB::getPelletPercent(const AttendantData& attendant) {
    const int open = openHoleCount(attendant.level);
    int64_t sum = 0;
    for (const auto& [hole, pellet] : attendant.pellet) sum += pellet.percent;
    // Divides by the open holes, not the filled ones, so an open hole without a pellet counts as
    // 0. With 4 open and pellets at 50 and 70, the result is 120 / 4 = 30; fractions are dropped.
    return open > 0 ? int(sum / open) : 0;
}

// The default skin counts as owned without being in `skins_`, even when the attendant itself is
// not owned.
bool AttendantDB::isOwnThisSkin(int tid, int skin) const {
    return skin == BaseAttendantConfig.get(tid).default_skin || skins_.contains(skin);
}

std::vector<TalentData> AttendantDB::getTalenList(const AttendantData& attendant) {
    std::vector<TalentData> talents;
    for (int step = 0; step <= kLastBreachStep; ++step) {
        const BreachRow& row = breachRow(attendant.tid, step);
        // Steps that give neither a value nor soldiers are left out, so an index in the result is
        // not a step number; the step is stored in the entry.
        if (row.ex_value.empty() && row.soldier_add <= 0) continue;
        talents.push_back(
            {step, step <= attendant.breach, getAttendantNameColor(row.quality), row.ex_value, row.soldier_add});
    }
    return talents;
}

int AttendantDB::getFinalSkillId(int tid, int breach) const {
    return skillAfterSteps(tid, getAttendantDataByTid(tid).skill, 1, breach);
}

int AttendantDB::getBreachSkillId(int tid, int breach) const {
    return skillAfterSteps(tid, getAttendantDataByTid(tid).skill, breach, breach);
}

int AttendantDB::calAttTotalLevel() const {
    return getPreTotalLvStarPill().totalLv;
}

int AttendantDB::calAttTotalStar() const {
    return getPreTotalLvStarPill().totalStar;
}

int AttendantDB::calAttLevelCount(int level) const {
    return int(std::ranges::count_if(attendants_, [level](const auto& entry) { return entry.second.level >= level; }));
}

int AttendantDB::calAttBreakCount(int step) const {
    return int(std::ranges::count_if(attendants_, [step](const auto& entry) { return entry.second.breach >= step; }));
}

AttendantTotals AttendantDB::getPreTotalLvStarPill(std::optional<int> count) const {
    AttendantTotals totals;
    // Asking for 5 with 3 owned covers 3, and a count of 0 or less gives zero totals. `sorted_`
    // must hold exactly the keys of `attendants_`, because `at` throws on a missing one.
    for (int i = 0; i < std::min(count.value_or(getAttendantNum()), getAttendantNum()); ++i) {
        const AttendantData& attendant = attendants_.at(sorted_[i]);
        // Each sum stops at the limit of `int` instead of overflowing.
        totals.totalLv = saturatingAdd(totals.totalLv, attendant.level);
        totals.totalStar = saturatingAdd(totals.totalStar, attendant.star);
        totals.totalPill = saturatingAdd(totals.totalPill, attendant.pellTotalScore);
        totals.totalAptitude = saturatingAdd(totals.totalAptitude, attendant.apti);
    }
    return totals;
}
