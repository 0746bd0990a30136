/*
 * Ids 10 to 16 go by a daily record in the local database, the others by a set in memory that
 * starts as 5, 6 and 7.
 */
#include "ui/hud/EntryMarks.h"

#include "Game.h"
#include "data/LocalDB.h"

namespace {

constexpr int kFirstDailyEntry = 10;
constexpr int kLastDailyEntry = 16;

bool isDaily(int entryId) {
    return entryId >= kFirstDailyEntry && entryId <= kLastDailyEntry;
}

std::string recordOf(int entryId) {
    return "Func_id" + std::to_string(entryId);
}

}  // namespace

bool EntryMarks::isOn(int entryId) const {
    return isDaily(entryId) ? Game.localDB->isResetDailyRecord(recordOf(entryId)) : untapped_.contains(entryId);
}

void EntryMarks::switchOff(int entryId) {
    // The record is written only while the mark is on; erasing an absent id does nothing.
    if (isDaily(entryId) && isOn(entryId)) Game.localDB->setDailyRecord(recordOf(entryId));
    untapped_.erase(entryId);
}
