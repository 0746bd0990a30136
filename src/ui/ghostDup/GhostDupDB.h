#pragma once

#include <optional>
#include <vector>

#include "lib/BaseCom.h"
#include "ui/attendant/AttendantData.h"
#include "ui/talisman/TalismanData.h"

/// The player's progress in the tower dungeon.
class GhostDupDB : public BaseCom {
public:
    // ---- The tower's own pools and its current battle queue
    AttendantList getAttendantList() const;
    std::vector<TalismanData> getTalismanList() const;
    /// Five attendant ids, 0 for an empty position.
    std::vector<int> getCurDeployAttendantQueue() const;
    /// Three talisman ids, 0 for an empty slot.
    std::vector<int64_t> getCurDeployTalismanQueue() const;

    // ---- What the floors open
    /// The first floor whose line-up has that many positions; 1 when none.
    static int getDeployAttendantOpenId(int position);
    /// The first floor that has that many talisman slots; 0 when none.
    static int getDeployTalismanOpenId(int slot);
    /// The first floor from which halos count.
    static std::optional<int> getDeployHaloOpenId();
    bool checkThisDupCanShip(int floor) const;
    /// The combat-entry tile's count.
    int getRedNum() const;
};
