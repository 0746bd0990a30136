#pragma once

#include "protocol/marquee.h"
#include "server/Player.h"

namespace server {

/// Scrolls a deed across everyone's screen. In the `LanguageConfig` row, "[1]" is the player and `details` follow.
void proclaim(Player& player, int languageId, const std::vector<ContentParam>& details, bool important = false);
/// The operator withdraws the ordinary messages that still wait on everyone's screen; the important ones stay.
void withdrawOrdinaryMessages(World& world);

}  // namespace server
