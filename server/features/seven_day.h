#pragma once

#include "server/Player.h"

namespace server {

/// The server's day number: 1 on the day it opened.
int openDayOf(const World& world);
/// Adds event points while the seven-day event runs, and tells the client.
void addSevenDayPoints(Player& player, int points);

}  // namespace server
