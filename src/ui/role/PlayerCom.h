#pragma once

#include "lib/BaseCom.h"

/// Asks the server about the player, and opens the player's views.
class PlayerCom : public BaseCom {
public:
    /// An appearance's picture or, for an animated one, its skeleton; empty for an unknown id.
    static std::string getRoleResIcon(int id);

    void openRoleInfoUI(int page = 0, int subPage = 0);
    void openPrayUI();
    void reqPlayerSdkData();
    void reqServerOpenTime(Task done = {});
    void reqGodMode();
    void reqToGetWorshipList(Task done = {});
    void reqToGetRedValue(Task done = {});
    bool hasGotBaseData() const;
    void reset();
};
