/*
 * Finds and changes stored group entries by id; a change for an id without an entry does nothing.
 * updateData also notes groups whose pass moved in newLst_, which the daily view queries with
 * checkInNew and clears with removeInNew.
 */
#include "ui/dailyDungeon/DailyDungeonDB.h"

#include <algorithm>
#include "engine/core/Saturating.h"

const DailyDupInfo* DailyDungeonDB::find(int group) const {
    const auto entry = std::ranges::find(dupLst_, group, &DailyDupInfo::id);
    // The pointer leads into dupLst_, so it must not be kept across setDupLst.
    return entry == dupLst_.end() ? nullptr : &*entry;
}

DailyDupInfo* DailyDungeonDB::entryOf(int group) {
    // The cast only takes off the const that as_const added; the entry itself is not const.
    return const_cast<DailyDupInfo*>(std::as_const(*this).find(group));
}

bool DailyDungeonDB::isTmrOpen(int group) const {
    return std::ranges::count(tmrLst_, group) > 0;
}

void DailyDungeonDB::updateData(const DailyDupInfo& info) {
    for (DailyDupInfo& entry : dupLst_) {
        if (entry.id != info.id) continue;
        // The passes are compared before the entry is overwritten, and checkInNew keeps a group
        // from being listed twice.
        if (entry.thru_num != info.thru_num && !checkInNew(info.id)) newLst_.push_back(info.id);
        entry = info;
    }
}

bool DailyDungeonDB::checkInNew(int group) const {
    return std::ranges::count(newLst_, group) > 0;
}

void DailyDungeonDB::removeInNew(int group) {
    std::erase(newLst_, group);
}

void DailyDungeonDB::addRemainTimes(int group, int n) {
    if (DailyDupInfo* entry = entryOf(group)) entry->left_time = saturatingAdd(entry->left_time, n);
}

void DailyDungeonDB::cutRemainTimes(int group, int n) {
    if (DailyDupInfo* entry = entryOf(group)) entry->left_time = saturatingSub(entry->left_time, n);
}

void DailyDungeonDB::addBuyTimes(int group, int n) {
    if (DailyDupInfo* entry = entryOf(group)) entry->buy_time = saturatingAdd(entry->buy_time, n);
}
