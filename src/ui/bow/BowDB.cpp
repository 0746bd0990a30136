#include "ui/bow/BowDB.h"

#include "Game.h"
#include "ui/attendant/AttendantDB.h"

GAME_MODULE(BowDB)

int BowDB::getGrade(int64_t /*score*/) const {
    notYetBuilt("BowDB::getGrade");
    return 1;
}

BowSectionData BowDB::getSectionData(int /*section*/) const {
    notYetBuilt("BowDB::getSectionData");
    return {};
}

int64_t BowDB::getLastRankScore() const {
    notYetBuilt("BowDB::getLastRankScore");
    return 0;
}

void BowDB::clear() {
    ssMyRank_ = 0;
    slogan_ = {};
}

std::vector<BowPowerEntry> BowDB::getMaxPowerList() const {
    std::vector<BowPowerEntry> entries;
    for (const AttendantData& attendant : Game.attendantDB->getAttendantsList())
        entries.push_back({attendant.tid, attendant.power});
    std::ranges::stable_sort(entries, std::greater<>(), &BowPowerEntry::power);
    return entries;
}

std::vector<BowPowerEntry> BowDB::getBowSsMaxPowerList() const {
    return getMaxPowerList();
}

BowData BowDB::getBowData() const {
    notYetBuilt("BowDB::getBowData");
    return {};
}

std::optional<BowSeasonData> BowDB::getBowSeasonData(int /*seasonId*/) const {
    notYetBuilt("BowDB::getBowSeasonData");
    return std::nullopt;
}

std::optional<BowMatchData> BowDB::getMatchData() const {
    notYetBuilt("BowDB::getMatchData");
    return std::nullopt;
}

std::optional<OppBattleInfo> BowDB::getBowSsOtherData() const {
    notYetBuilt("BowDB::getBowSsOtherData");
    return std::nullopt;
}
