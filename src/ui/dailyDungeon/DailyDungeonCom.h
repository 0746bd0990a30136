#pragma once

#include "lib/BaseCom.h"

/// The daily dungeons and the combat-entry screen.
class DailyDungeonCom : public BaseCom {
public:
    void openLiudao();
    void openSanjie();
    void c2sGetDailyDungeonData(Task done = {});
    /// Whether that difficulty of its group is already cleared.
    bool isPassDup(int section) const;
};
