#pragma once

#include "server/Player.h"

namespace server {

/// The server's day number: 1 on the day it opened.
int openDayOf(const World& world);
/// Adds event points while the seven-day event runs, and tells the client.
void addSevenDayPoints(Player& player, int points);

/// What a day of the seven-day event names: its three activities and its discounted goods.
enum class SevenDayThing { Activity, Goods };
/// Whether a day of the event names it, open or not.
bool isOfSevenDay(SevenDayThing kind, int id);
/// Whether it is open today, as the event's pages unlock it: while the event runs, a day row of today's set names it
/// and that day has come (so the second week opens its days again one by one).
bool isSevenDayOpen(const World& world, SevenDayThing kind, int id);

}  // namespace server
