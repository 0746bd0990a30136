#pragma once

#include "lib/BaseCom.h"

/// The player's progress through the exploration dungeons.
class CCMysteryCapterCom : public BaseCom {
public:
    int getCurRunningId() const;
    bool checkMysteryThru(int dungeonId) const;
    void jumpToMysteryChapterView();
    void reqMysteryShortInfo();
    void resetJumpMysteryId();
};
