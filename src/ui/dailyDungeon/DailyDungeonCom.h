#pragma once

#include "lib/BaseCom.h"
#include "protocol/dungeon.h"
#include "types/AttrTriple.h"

/// The daily dungeons and the combat-entry screen.
class DailyDungeonCom : public BaseCom {
public:
    void openLiudao();
    void openSanjie();
    void c2sGetDailyDungeonData(Task done = {});
    /// Challenges left today of the group that owns the section.
    int getRemainTimesByDupId(int section) const;
    /// Buys allowed a group a day at the player's VIP level.
    int getMaxResetTimes() const;
    /// Buys made today by the group.
    int getResetTimes(int group) const;
    /// The price of the group's n-th buy of the day.
    AttrTriple getBuyPrice(int nth) const;
    bool isOpenDungeon(int section) const;
    /// Whether the section lies within the passed difficulties of its group.
    bool isPassDup(int section) const;
    void c2sAddTimes(int group, Done done = {});
    /// The section's place in its group's list, from 1; 1 when it is not there.
    int getDifficultyOf(int section) const;
    /// One sweep of a passed difficulty.
    void c2sWipeOut(int group, int difficulty, Callback<void(const s2c_dungeon_wipe_out&)> done = {});
};
