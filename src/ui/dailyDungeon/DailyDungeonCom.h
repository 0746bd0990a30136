#pragma once

#include "lib/BaseCom.h"
#include "protocol/daily_dungeon.h"
#include "types/AttrTriple.h"
#include "ui/dailyDungeon/DailyDungeonDB.h"

struct DeployHelpEntry;

/// The daily dungeons and the combat-entry screen.
class DailyDungeonCom : public BaseCom {
public:
    DailyDungeonCom();

    DailyDungeonDB& getDB() { return db_; }
    const DailyDungeonDB& getDB() const { return db_; }

    // ---- Opening
    /// The combat-entry screen.
    void openEntry();
    /// The daily view of the six-path groups, after fresh data.
    void openLiudao();
    /// The same of the three-realm groups.
    void openSanjie();

    // ---- Requests
    void c2sGetDailyDungeonData(Task done = {});
    /// Challenges a difficulty of a daily group with the attendants lent for it (22022).
    void c2sChallenge(int groupId, int hardIdx, bool skip, const std::vector<DeployHelpEntry>& lent, Done done = {});
    /// One sweep of a passed difficulty.
    void c2sWipeOut(int group, int difficulty, Callback<void(const s2c_dungeon_wipe_out&)> done = {});
    /// One bought challenge.
    void c2sAddTimes(int group, Done done = {});
    /// Buys a challenge of the group: the VIP allowance, then the price of that buy.
    void openBuyLiudaoTimes(int group);

    // ---- Groups and difficulties
    static std::vector<int> getLiudaoIds();
    static std::vector<int> getSanjieIds();
    /// The storage name of the group's remembered difficulty.
    std::string getKey(int group) const;
    int getCurSelectId(int group) const;
    void setCurSelectId(int group, int difficulty);
    int getMaxPass(int group) const;
    /// The group has that difficulty and nothing locks it.
    bool isOpen(int difficulty, int group) const;
    /// Why the difficulty is locked; empty when it is open.
    std::string getLimitStr(int difficulty, int group) const;
    bool isDupOpen(int group) const;
    int getRemainTimes(int group) const;
    /// Challenges left today of the group that owns the section.
    int getRemainTimesByDupId(int section) const;
    /// Buys made today by the group.
    int getResetTimes(int group) const;
    /// Buys allowed a group a day at the player's VIP level.
    int getMaxResetTimes() const;
    /// The price of a group's n-th buy of the day, from 1; from the end of the price list on, its last entry.
    AttrTriple getBuyPrice(int nth) const;
    /// Whether that difficulty of an open group is already cleared.
    bool isPassDup(int section) const;
    /// The section belongs to a group open today.
    bool isOpenDungeon(int section) const;
    /// The section's place in its group's list, from 1; 1 when it is not there.
    int getDifficultyOf(int section) const;

    // ---- Red counts
    /// Challenges left today over the six-path groups; 0 while that function is closed.
    int getLiudaoRedNum() const;
    /// The same for the three-realm groups.
    int getSanjieRedNum() const;
    /// The count of a tile of the combat-entry screen.
    int getRedNumById(int entryId) const;
    /// The combat-entry button's count, at most 99.
    int getRedTotal() const;

private:
    void openDailyView(std::optional<std::string> mode);
    void onData(const s2c_daily_dup_data& reply);
    void onUpdate(const s2c_daily_dup_update& push);
    int redNumOfType(int type, int system) const;

    DailyDungeonDB db_;
};
