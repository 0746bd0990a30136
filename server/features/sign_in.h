#pragma once

#include <string>

#include "server/Player.h"

namespace server {

/// The login days' content, whose claims carry the day.
inline constexpr int kLoginDaysContent = 8001;

/// The days on which the player has logged in, counting today.
int loginDaysOf(Player& player);
/// A character for each login day up to the last claimed, "1" for a claimed one, day 1 last.
std::string loginSignOf(Player& player);
/// Grants a login day's reward; refuses a day not reached or claimed before.
void claimLoginDay(Player& player, int day);

}  // namespace server
