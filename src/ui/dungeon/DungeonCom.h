#pragma once

#include "lib/BaseCom.h"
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

private:
    DungeonDB db_;
};
