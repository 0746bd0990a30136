#pragma once

#include "server/Player.h"

namespace server {

/// Starts a story on the client (11052) and remembers it as the one under way.
void pushNewStory(Player& player, int story);
/// Marks a story completed and tells the client (11053).
void pushCompletedStory(Player& player, int story);

}  // namespace server
