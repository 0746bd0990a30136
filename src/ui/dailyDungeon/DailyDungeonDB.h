#pragma once

#include <vector>

#include "protocol/daily_dungeon.h"

/// The server's standing of the daily groups open today, the groups that open tomorrow, and the groups whose pass
/// the daily view has not yet stepped onto.
class DailyDungeonDB {
public:
    void setDupLst(std::vector<DailyDupInfo> list) { dupLst_ = std::move(list); }
    void setTmrLst(std::vector<int> list) { tmrLst_ = std::move(list); }
    const std::vector<DailyDupInfo>& getDupLst() const { return dupLst_; }
    /// The group's entry; null for a group that is not open today.
    const DailyDupInfo* find(int group) const;
    bool isTmrOpen(int group) const;
    /// A pushed entry replaces the group's; a changed pass marks it. A group without an entry is dropped.
    void updateData(const DailyDupInfo& info);
    bool checkInNew(int group) const;
    void removeInNew(int group);
    void addRemainTimes(int group, int n = 1);
    void cutRemainTimes(int group, int n = 1);
    void addBuyTimes(int group, int n = 1);

private:
    DailyDupInfo* entryOf(int group);

    std::vector<DailyDupInfo> dupLst_;
    std::vector<int> tmrLst_;
    std::vector<int> newLst_;
};
