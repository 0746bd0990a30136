#pragma once

#include "server/Player.h"

namespace server {

/// The GM command "set god true" has made the player a god, and "set god false" has not unmade it.
bool isGod(const Player& player);
/// Whether 11081 tells the player's client that every function is open, so that its screens offer and send what
/// stands behind a closed one: for a god, and for everyone while the server's setting `DebugCfg.OPEN_ALL_SYS` is on.
bool opensEveryFunction(const Player& player);

}  // namespace server
