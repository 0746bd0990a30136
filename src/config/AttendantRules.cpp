/*
 * Derives an attendant's level, breakthrough, attribute, star, spirit and rebirth figures from the
 * config tables. Breakthrough queries go through breachRow, which answers a missing step with a
 * blank row, so callers test its id rather than a pointer. calcAttr joins the attribute helpers:
 * base value and level growth are scaled by star, breakthrough and rank, and then the flat bonuses
 * are added. Factors in basis points are divided by 10000.
 */
#include "config/AttendantRules.h"

#include <algorithm>
#include <cmath>

#include "config/DhConfig.h"
#include "config/ItemConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/core/Saturating.h"
#include "protocol/limits.h"

namespace {

constexpr int kReferenceAptitudeParam = 10;
constexpr int kAttackGrowthParam = 42;
constexpr int kDefenceGrowthParam = 43;
constexpr int kMagicDefenceGrowthParam = 44;
constexpr int kHitPointGrowthParam = 45;
constexpr int kSpiritParam = 99;
constexpr int kLevelCapsParam = 109;
constexpr int kSpiritPerItemParam = 122;

constexpr int kStepsPerAttendant = 100;
constexpr int kLastStepByLevel = 20;
constexpr int kLastQualityStepByLevel = 9;
constexpr int kFreeRebirthLevel = 20;
constexpr int kRebirthGoldPerLevel = 2;
constexpr int kFirstRebirthTech = 112;
/// A card's id ends in its attendant's.
constexpr int kCardIdModulus = 10000;

int64_t roundUp(double number) {
    return Value(std::ceil(number)).asInt64();
}

double lastValueOf(const AttrList& triples, E_FIGHT_ATTR attr) {
    double value = 0;
    // The last matching triple wins, unlike getBreachExValue, which adds them up; an attribute
    // without a triple gives 0.
    for (const AttrTriple& triple : triples) {
        if (triple.subtype == toInt(attr)) value = double(triple.num);
    }
    return value;
}

double aptitudeOf(int tid) {
    // At least 1, since getBaseAttrValue and getFinalAptiValue divide by it.
    return std::max(BaseAttendantConfig.get(tid).aptitude, 1);
}

double referenceAptitude() {
    return std::max(systemParam<double>(kReferenceAptitudeParam), 1.0);
}

double growthFactor(E_FIGHT_ATTR attr) {
    switch (attr) {
        case E_FIGHT_ATTR::HP: return systemParam<double>(kHitPointGrowthParam);
        case E_FIGHT_ATTR::DEF: return systemParam<double>(kDefenceGrowthParam);
        case E_FIGHT_ATTR::MDF: return systemParam<double>(kMagicDefenceGrowthParam);
        default: return systemParam<double>(kAttackGrowthParam);
    }
}

const AttendantSubStarRow& subStarRow(int star, int subStar) {
    // Star 3 with sub-star 4 reads row 304.
    return AttendantSubStarConfig.get(Value(star * 100.0 + subStar).asInt());
}

int64_t soulsOf(const AttrTriple& cost) {
    const ItemRow* item = cost.type == E_ROLE_ATTR_TYPE::TOOL ? ItemConfig.find(cost.subtype) : nullptr;
    if (!item || item->type != E_TOOL_TYPE::ATTENDANT) return 0;
    const BaseAttendantRow* attendant = BaseAttendantConfig.find(cost.subtype % kCardIdModulus);
    return attendant ? attendant->card_param.souls * cost.num : 0;
}

}  // namespace

int AttendantRules::getAttendantMaxLevel() {
    return int(ExpAttendantConfig.size());
}

int64_t AttendantRules::getCurExp(int level, int64_t totalExp) {
    // The table holds running totals, so the previous level's total comes off. With totals of 100
    // and 250 for levels 1 and 2, level 2 needs 150; level 1 has nothing to take off.
    return level <= 1 ? totalExp : saturatingSub(totalExp, int64_t(ExpAttendantConfig.get(level - 1).exp));
}

int64_t AttendantRules::getAttendantLevelExp(int level) {
    return getCurExp(level, ExpAttendantConfig.get(level).exp);
}

int64_t AttendantRules::getMissingExp(int level, int64_t exp) {
    return lackOf(getAttendantLevelExp(level), exp);
}

int AttendantRules::levelCapOf(int platformLevel) {
    return SystemParamConfig.get(kLevelCapsParam).value[std::max(platformLevel, 1) - 1].asInt();
}

int AttendantRules::calcSoldierMax(int tid, int level, int breach) {
    // soldier_param is in hundredths: 1000 at level 11 gives 100 soldiers, and the breakthrough
    // row's own number is added before the sum is rounded up.
    const double byLevel = BaseAttendantConfig.get(tid).soldier_param / 100.0 * (level - 1.0);
    return Value(std::ceil(byLevel + breachRow(tid, breach).soldier_param)).asInt();
}

int AttendantRules::getBreachConfigID(int tid, int breach) {
    // Widened first so that the multiplication cannot overflow an int; attendant 1025 at step 3
    // gives 102503.
    return Value(int64_t{tid} * kStepsPerAttendant + breach).asInt();
}

const BreachRow& AttendantRules::breachRow(int tid, int breach) {
    // Static, because a reference to it is returned and must outlive the call.
    static const BreachRow blank;
    const BreachRow* row = BreachConfig.find(getBreachConfigID(tid, breach));
    return row ? *row : blank;
}

double AttendantRules::getBreachAttrFac(int tid, int breach) {
    return 1 + getBreachValue(tid, breach) / 10000.0;
}

bool AttendantRules::isNeedToBreach(int tid, int breach, int level) {
    const BreachRow& row = breachRow(tid, breach);
    // A step whose level limit is the maximum level or beyond never falls due.
    return row.id != 0 && row.att_lv <= level && row.att_lv < getAttendantMaxLevel();
}

int AttendantRules::getAttendantBreachByLevel(int tid, int level) {
    int reached = 0;
    for (int step = 0; step <= kLastStepByLevel; ++step) {
        const BreachRow& row = breachRow(tid, step);
        // The highest due step decides, and gaps in the table are passed over. If steps 0 and 1
        // alone are due, the result is 2; a due step 20 stays at 20.
        if (row.id != 0 && row.att_lv <= level) reached = std::min(kLastStepByLevel, step + 1);
    }
    return reached;
}

int AttendantRules::getAttendantQualityByLevel(int tid, int level) {
    int quality = 1;
    // Unlike in getAttendantBreachByLevel, a missing step ends the scan. A due step yields the
    // quality of the one after it, up to step 9.
    for (int step = 0; step <= kLastQualityStepByLevel && breachRow(tid, step).id != 0; ++step) {
        if (getLevelLimit(tid, step) > level) continue;
        quality = getAttendantQuality(tid, std::min(kLastQualityStepByLevel, step + 1));
    }
    return quality;
}

int AttendantRules::skillAfterSteps(int tid, int skill, int firstStep, int lastStep) {
    for (int step = firstStep; step <= std::min(lastStep, kLastBreachStep); ++step) {
        for (const AttrTriple& talent : breachRow(tid, step).ex_value) {
            // A later talent replaces an earlier one; without one, the skill passed in comes back.
            if (talent.subtype == toInt(E_BASE_ATTR::SKILL_ID)) skill = int(talent.num);
        }
    }
    return skill;
}

int64_t AttendantRules::calcAttr(const AttendantGrowth& growth, E_FIGHT_ATTR attr, int rankId, double pelletPart) {
    const auto [tid, breach, level, star, subStar, extra] = growth;
    const double grown = getBaseAttrValue(tid, attr, extra) + getFinalAptiValue(tid, attr, level, extra);
    // Star factor and breakthrough value are basis points that are summed, not multiplied
    // together: a grown value of 1000 with 10000 and 2500 gives 1250.
    const double scaled = grown / 10000 * (getStarFac(star) + getBreachValue(tid, breach));
    // Rounded up before the flat parts join, and the total is rounded up again, so dropping either
    // step can shift the result.
    const double main = std::ceil(scaled * getYulingFac(tid, rankId));
    const double talents = double(getBreachExValue(tid, attr, breach));
    const double subStars = double(getAttendantStarAttrValue(tid, attr, star, subStar));
    return roundUp(main + pelletPart + talents + subStars * ((aptitudeOf(tid) + extra) / referenceAptitude()));
}

double AttendantRules::getInitBaseAttrValue(int tid, E_FIGHT_ATTR attr) {
    return lastValueOf(BaseAttendantConfig.get(tid).base_attr, attr);
}

double AttendantRules::getBaseAttrValue(int tid, E_FIGHT_ATTR attr, int extraAptitude) {
    // The table value belongs to the attendant's own aptitude and grows in proportion: 800 at
    // aptitude 80 with 10 extra becomes 900.
    return getInitBaseAttrValue(tid, attr) / aptitudeOf(tid) * (aptitudeOf(tid) + extraAptitude);
}

double AttendantRules::getBaseAptiAttr(int tid, E_FIGHT_ATTR attr) {
    return lastValueOf(BaseAttendantConfig.get(tid).apti_attr, attr);
}

double AttendantRules::getFinalAptiValue(int tid, E_FIGHT_ATTR attr, int level, int extraAptitude) {
    const double aptitude = aptitudeOf(tid);
    return getBaseAptiAttr(tid, attr) / aptitude * (aptitude + extraAptitude) * growthFactor(attr) / 10000 *
           (level - 1.0);
}

int AttendantRules::getStarFac(int star) {
    return AttendantStarConfig.get(star).value;
}

double AttendantRules::getYulingFac(int tid, int rankId) {
    const DhRow* rank = DhConfig.find(rankId);
    if (!rank) return 1;
    int bonus = 0;
    for (const DhRaceBonus& entry : rank->yuling_accu) {
        // A later entry for the same race replaces an earlier one; a bonus of 500 makes the factor
        // 1.05.
        if (entry.race == toInt(BaseAttendantConfig.get(tid).race)) bonus = entry.bonus;
    }
    return 1 + bonus / 10000.0;
}

int64_t AttendantRules::getBreachExValue(int tid, E_FIGHT_ATTR attr, int breach) {
    int64_t sum = 0;
    // Counting starts at 1, so talents on step 0 add nothing here.
    for (int step = 1; step <= std::min(breach, kLastBreachStep); ++step) {
        for (const AttrTriple& talent : breachRow(tid, step).ex_value) {
            if (talent.subtype == toInt(attr)) sum += talent.num;
        }
    }
    return sum;
}

int64_t AttendantRules::getAttendantStarAttrValue(int tid, E_FIGHT_ATTR attr, int star, int subStar) {
    const AttendantSubStarRow& row = subStarRow(star, subStar);
    const std::array totals = {row.hp_accu, row.ack_accu, row.p_def_accu, row.m_def_accu};
    // The totals stand in the order of the attribute codes; a code outside the four, even a
    // negative one, which wraps to a huge index, gives 0.
    const size_t position = size_t(toInt(attr));
    const int total = position < totals.size() ? totals[position] : 0;
    return Value(total * (aptitudeOf(tid) / referenceAptitude())).asInt64();
}

int64_t AttendantRules::getAptiAttrValueByStar(int tid, E_FIGHT_ATTR attr, int star, int extraAptitude) {
    const double aptitude = aptitudeOf(tid);
    return roundUp(getBaseAptiAttr(tid, attr) * getStarFac(star) / 10000 / aptitude * (aptitude + extraAptitude));
}

std::string AttendantRules::getUpgradeBaseAttrValue(int level, double aptitudeValue, E_FIGHT_ATTR attr) {
    return formatText("%.1f", aptitudeValue / 10000 * growthFactor(attr) * (level - 1.0));
}

int AttendantRules::maxStar() {
    return int(AttendantStarConfig.size());
}

AttrList AttendantRules::getAttendantSubStarCost(int tid, int star, int subStar) {
    // From the last sub-star on, the price is the star table's money cost; before it, chips of the
    // attendant.
    if (subStar >= kLastSubStar) return AttendantStarConfig.get(star).money_cost;
    const BaseAttendantRow& row = BaseAttendantConfig.get(tid);
    if (row.star_cost.empty()) return {};
    // A star beyond the list pays its last entry.
    return {AttrTriple::item(row.chip_id, row.star_cost[std::clamp(star, 1, int(row.star_cost.size())) - 1])};
}

std::optional<AttrTriple> AttendantRules::subStarGain(int star, int subStar, int aptitude) {
    const AttrList& added = subStarRow(star, subStar).add_attr;
    if (added.empty()) return {};
    // Only the first entry is used; 100 at aptitude 120 with a reference of 80 becomes 150.
    return added.front().withNum(Value(double(added.front().num) * (aptitude / referenceAptitude())).asInt64());
}

std::vector<int> AttendantRules::getSkinList(int tid) {
    const BaseAttendantRow& row = BaseAttendantConfig.get(tid);
    std::vector<int> skins = row.skin_list;
    skins.insert(skins.begin(), row.default_skin);
    return skins;
}

bool AttendantRules::isDefaultSkin(int skin) {
    return std::ranges::count(BaseAttendantConfig, skin, &BaseAttendantRow::default_skin) > 0;
}

int AttendantRules::maxSpirit() {
    return SystemParamConfig.get(kSpiritParam).value[0].asInt();
}

int AttendantRules::secondsPerSpirit() {
    return std::max(SystemParamConfig.get(kSpiritParam).value[1].asInt(), 1);
}

int AttendantRules::spiritPerItem() {
    return std::max(systemParam<int>(kSpiritPerItemParam), 1);
}

int AttendantRules::spiritItemsToFill(int spirit) {
    // A part of an item counts as a whole one: 65 missing at 20 an item takes 4. Spirit above the
    // maximum needs 0.
    return std::max(Value(std::ceil((double(maxSpirit()) - spirit) / spiritPerItem())).asInt(), 0);
}

SpiritState AttendantRules::recoverSpirit(int stored, int64_t lastRecovery, int64_t now) {
    const double period = secondsPerSpirit();
    // A clock that lags behind the server's must not take a point away.
    const double points = std::max(std::floor((double(now) - double(lastRecovery)) / period), 0.0);
    // The outer maximum keeps stored spirit that is already above the cap. With 95 stored, a cap
    // of 100 and 60 seconds a point, 150 seconds give 97.
    const int spirit = std::max(stored, Value(std::min<double>(stored + points, maxSpirit())).asInt());
    // Counted from the last recovery, not from now, so a period already begun is kept: in that
    // case the next point is due after 180 seconds.
    return {spirit, Value(double(lastRecovery) + (points + 1) * period).asInt64()};
}

RebirthTerms AttendantRules::rebirthTerms(int tid, int level, int breach) {
    // Levels up to 20 cost no gold; level 25 costs 10.
    RebirthTerms terms{.gold = std::max<int64_t>(int64_t{level} - kFreeRebirthLevel, 0) * kRebirthGoldPerLevel};
    // A row holds the price of leaving its step, so breach 3 sums steps 0, 1 and 2; the + 1 lets
    // step 17 count too.
    for (int step = 0; step < std::min(breach, kLastBreachStep + 1); ++step) {
        for (const AttrTriple& cost : getBreachComsume(tid, step)) {
            if (cost.is(E_CURRENCY_ATTR::SILVER)) terms.silver += cost.num;
            terms.souls += soulsOf(cost);
        }
    }
    return terms;
}

int AttendantRules::rebirthTech(int gradation) {
    // Gradations of 1 and below share the first technology; gradation 2 gives 113.
    return kFirstRebirthTech + std::max(gradation, 1) - 1;
}
