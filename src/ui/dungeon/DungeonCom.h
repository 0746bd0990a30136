#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "ui/dungeon/DungeonDB.h"

/// The main dungeon.
class DungeonCom : public BaseCom {
public:
    DungeonDB& getDB() { return db_; }
    bool isPassDup(int dungeonId) const;
    void openDungeonView(std::optional<int> section = {}, Task opened = {});
    void openPowerManualView(int page = 0);
    void reqGetDungeonData(Task done = {});
    void c2sGetRewardData(Task done = {});
    int getRedNum() const;
    bool bCanWipeOut(int dungeonId) const;
    int getRemainTimes(int dungeonId) const;
    int getTotalTimes() const;
    int getCmRemainTimes(int dungeonId) const;
    int getRemainBuyTimes(int dungeonId) const;
    std::string getAddTimesTips(int dungeonId) const;
    void c2sCmAddTimes(int dungeonId);
    void openWipeOutView(int dungeonId, std::optional<AttrTriple> wanted = {});

private:
    DungeonDB db_;
};
