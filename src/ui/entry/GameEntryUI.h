#pragma once

#include "ui/common/UIer.h"

struct GameEntryParams {
    std::string layoutFile = "ui/common/GameEntryUI";
    /// 0 is the client itself.
    int gameid = 0;
    std::string version = {};
    /// The game is ready; `entered` closes the screen.
    Callback<void(Task entered, bool updated)> onenter = {};
};

/// Checks for updates, installs them, and prepares the game for the player to enter.
class GameEntryUI : public UIer {
public:
    explicit GameEntryUI(const GameEntryParams& params);
};
