#pragma once

#include <string>

#include "ui/attendant/AttendantData.h"

/// An attendant that a guild member lends for fights, as the guild's help list holds it. The player's own attendants
/// in a line-up's pool use it too, with `player_id` 0.
struct LeagueHelpAttData : AttendantData {
    int64_t player_id = 0;
    std::string playerName;
    int playerdh = 0;
    /// How often it has fought for the player today.
    int used = 0;
};

using LeagueHelpAttList = std::vector<LeagueHelpAttData>;

/// The name the guild's views know it by.
using LeagueHelpAttendant = LeagueHelpAttData;
