#pragma once

#include <optional>
#include <string>

#include "lib/BaseCom.h"
#include "protocol/monster_dup.h"

/// The opponent of a floor, as the monster dungeon's views show it.
struct MonsterIIDupOpponent {
    int id = 0;
    int dup_id = 0;
    std::string name;
    int spine_ani = 0;
    int restrain_id = 0;
};

/// The player's progress in the monster dungeon.
class MonsterIIDupDB : public BaseCom {
public:
    MonsterIIDupDB() { init(); }

    void onProtocol(int command, const s2c_monster_dup_data& record);
    void initMonsterIIDupData(const s2c_monster_dup_data& record);

    int getPassDupID() const { return passDupId_; }
    /// The next floor to fight: the one after the highest passed, at most the last.
    int getCurDupId() const { return curDupId_; }
    int getMaxDupId() const { return maxDupId_; }
    int getSweepTimes() const { return sweepTimes_; }
    /// The sweeps left while the dungeon was open at the first question since the last logout, otherwise 0.
    int getRedNum() const;
    /// The opponent of a floor, by default the current one.
    MonsterIIDupOpponent getCurMonsterData(std::optional<int> floor = {}) const;

    void setPassDupID(int floor) { passDupId_ = floor; }
    void setCurDupId(int passed) { curDupId_ = passed < maxDupId_ ? passed + 1 : maxDupId_; }
    void setSweepTImes(int times) { sweepTimes_ = times; }
    void setRedNum(int count) { redNum_ = count; }

    void init();
    void clear() override { init(); }

    /// The last floor: the highest id of the floor table.
    static int initMaxMonsterIIDupId();

private:
    int passDupId_ = 0;
    int curDupId_ = 1;
    int maxDupId_ = 0;
    int sweepTimes_ = 0;
    int redNum_ = 0;
    mutable std::optional<bool> dupOpen_;
};
