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
/// Whether a request that stands behind the function is taken from the player: the function is open, or the client
/// has been told that every function is (`opensEveryFunction`), so that its screens send what a closed one would not.
/// Every refusal for a closed function asks this. What the server does by itself from a function's opening (raising
/// its plot, starting its guides, opening chest slots and the functions that follow) asks `isFunctionOpen`, so that
/// nothing stays opened once the player is no god.
bool mayUseFunction(Player& player, Code systemId);

/// Opens a function that the server or an activation opens, free of conditions and costs, and tells the client.
void openFunction(Player& player, Code systemId);

}  // namespace server
