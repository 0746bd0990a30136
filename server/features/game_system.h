#pragma once

#include "config/GameSystemConfig.h"
#include "server/Player.h"

namespace server {

/// Announced when a player has paid for a function and it has opened.
struct FunctionActivated {
    int systemId;
};

/// Announced when the server has opened a function of its own accord, or on an activation: whatever waited for it
/// follows.
struct FunctionOpened {
    int systemId;
};

/// Where a row of `GameSystemConfig` stands for the player, by the rule that the client follows too.
Opening openingOf(Player& player, Code systemId);
bool isFunctionOpen(Player& player, Code systemId);

/// Opens a function that the server or an activation opens, free of conditions and costs, and tells the client.
void openFunction(Player& player, Code systemId);

}  // namespace server
