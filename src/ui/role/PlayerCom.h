#pragma once

#include "lib/BaseCom.h"

/// Asks the server about the player, and opens the player's views.
class PlayerCom : public BaseCom {
public:
    void openRoleInfoUI(int page = 0, int subPage = 0);
    void openPrayUI();
};
