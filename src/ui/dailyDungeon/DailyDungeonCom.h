#pragma once

#include "lib/BaseCom.h"
#include "protocol/dungeon.h"
#include "types/AttrTriple.h"

struct DeployHelpEntry;

/// The daily dungeons and the combat-entry screen.
class DailyDungeonCom : public BaseCom {
public:
    /// Challenges a difficulty of a daily group with the attendants lent for it (22022).
    void c2sChallenge(int groupId, int hardIdx, bool skip, const std::vector<DeployHelpEntry>& lent);

    void openLiudao();
    void openSanjie();
    /// Challenges left today over the six-path groups; 0 while that function is closed.
    int getLiudaoRedNum() const;
    /// The same for the three-realm groups.
    int getSanjieRedNum() const;
    void c2sGetDailyDungeonData(Task done = {});
    /// Whether that difficulty of its group is already cleared.
    bool isPassDup(int section) const;
    /// Challenges left today of the group that owns the section.
    int getRemainTimesByDupId(int section) const;
    /// Buys allowed a group a day at the player's VIP level.
    int getMaxResetTimes() const;
    /// Buys made today by the group.
    int getResetTimes(int group) const;
    /// The price of the group's n-th buy of the day.
    AttrTriple getBuyPrice(int nth) const;
    bool isOpenDungeon(int section) const;
    void c2sAddTimes(int group, Done done = {});
    /// The section's place in its group's list, from 1; 1 when it is not there.
    int getDifficultyOf(int section) const;
    /// One sweep of a passed difficulty.
    void c2sWipeOut(int group, int difficulty, Callback<void(const s2c_dungeon_wipe_out&)> done = {});
};
