#pragma once

#include "engine/core/Fields.h"
#include "protocol/Command.h"
#include "protocol/attendant.h"

/// An attendant that a guild member lends, as the guild's help list holds it.
struct rec_league_help_att {
    int64_t player_id = 0;
    std::string name;
    int dh = 0;
    /// How often it has fought for the asking player today.
    int used = 0;
    rec_attendant att = {};
    FIELDS(player_id, name, dh, used, att)
};

/// The guild's lending as one player sees it: how many borrowed attendants may still fight today, how many have, and
/// what every member lends (the player's own among them).
struct s2c_league_help_info {
    int code = 0;
    int can_use = 0;
    int used_count = 0;
    std::vector<rec_league_help_att> list = {};
    FIELDS(code, can_use, used_count, list)
};

namespace cmd {
/// {0}
inline constexpr Command<s2c_league_help_info> LeagueHelpInfo{27100};
/// {attendant template id}: lends it to the guild; 0 withdraws what is lent
inline constexpr Command<CodeReply> LeagueHelp{27101};
}  // namespace cmd
