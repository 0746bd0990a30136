/*
 * Measures the account in several categories and sets each value against a target. ratePower walks
 * the config table, joins the value from measurePower with the target that the building component
 * gives and the open state of the system, and sorts the result. Each rating points into that table
 * rather than copying its row, so the table must outlive it.
 */
#include "ui/powermanual/power_rating.h"

#include "Game.h"
#include "data/GameSystemCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/equip/EquipDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/talisman/TalismanDB.h"

namespace {

constexpr int kRatedAttendants = 15;
constexpr int kLineUpSize = 5;
constexpr int kCharmTechs = 1;

}  // namespace

std::string_view POWER_MANUAL_GRADE_ICON(E_POWER_MANUAL_GRADE grade) {
    if (grade == E_POWER_MANUAL_GRADE::LOW) return "uires/common/bd_ty05.png";
    return grade == E_POWER_MANUAL_GRADE::NORMAL ? "uires/common/bd_ty06.png" : "uires/common/bd_ty04.png";
}

E_POWER_MANUAL_GRADE PowerRating::grade() const {
    // Both bounds belong to the higher grade: with a range from 0.5 to 1, 40 of 100 is LOW, 50 is
    // NORMAL and 100 is HINGH.
    if (ratio() < row->range.low) return E_POWER_MANUAL_GRADE::LOW;
    return ratio() < row->range.high ? E_POWER_MANUAL_GRADE::NORMAL : E_POWER_MANUAL_GRADE::HINGH;
}

int64_t measurePower(E_POWER_MANUAL_TYPE type) {
    using enum E_POWER_MANUAL_TYPE;
    switch (type) {
        case ATTENDANT_LV: return Game.attendantDB->getPreTotalLvStarPill(kRatedAttendants).totalLv;
        case ATTENDANT_STAR: return Game.attendantDB->getPreTotalLvStarPill(kRatedAttendants).totalStar;
        case ATTENDANT_PILL: return Game.attendantDB->getPreTotalLvStarPill(kRatedAttendants).totalPill;
        // Aptitude is summed over 5 attendants, while level, star and pill are summed over 15.
        case ATTENDANT_APTITUDE: return Game.attendantDB->getPreTotalLvStarPill(kLineUpSize).totalAptitude;
        case EQUIP_REFINE: return Game.equipDB->getAllEquitedEquipTotalLv().levels;
        case EQUIP_GOD: return Game.equipDB->getAllEquitedEquipTotalLv(E_COLOR_TYPE::ORANGE).steps;
        case MAGICWEAPON_LV: return Game.talismanDB->getMaxTalismanTotalLv();
        case MAGICWEAPON_STAR: return Game.talismanDB->getMaxTalismanTotalStar();
        case FUZOUSHU_LV: return Game.ccBuildingCom->getTechTotalLv(kCharmTechs);
    }
    return 0;
}

std::vector<PowerRating> ratePower() {
    const std::vector<int64_t> targets = Game.ccBuildingCom->getPowerManualConfig();
    std::vector<PowerRating> ratings;
    for (const PowerManualRow& row : PowerManualConfig) {
        // Types count from 1 and the targets from 0. A type beyond the list gets target 0, which
        // ratio() reads as met; a type of 0 would wrap to a huge index and end the same way.
        const auto place = size_t(toInt(row.type) - 1);
        ratings.push_back({.row = &row,
                           .value = measurePower(row.type),
                           .target = place < targets.size() ? targets[place] : 0,
                           .open = Game.gameSystemCom->checkSystemOpenBySysId(row.systemId())});
    }
    sortWeakestFirst(ratings);
    return ratings;
}

void sortWeakestFirst(std::vector<PowerRating>& ratings) {
    // Pairs compare by their first part, and false sorts before true, so an open category at 0.9
    // precedes a closed one at 0.1. Equal pairs keep the order of the table.
    std::ranges::stable_sort(ratings, {},
                             [](const PowerRating& rating) { return std::pair(!rating.open, rating.ratio()); });
}
