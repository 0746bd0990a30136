#pragma once

#include "engine/core/Fields.h"
#include "protocol/Command.h"
#include "protocol/attendant.h"

/// What one other member lends, and how often it has fought for the asking player today.
struct rec_league_help_member {
    int64_t player_id = 0;
    std::string name;
    int dh = 0;
    int used = 0;
    std::vector<rec_attendant> att = {};
    FIELDS(player_id, name, dh, used, att)
};

/// The guild's lending as one player sees it: how many borrowed attendants may still fight today, what the player
/// lends, and what every other member lends.
struct s2c_league_help_info {
    int code = 0;
    int can_use = 0;
    std::vector<rec_attendant> my_att = {};
    std::vector<rec_league_help_member> league_atts = {};
    FIELDS(code, can_use, my_att, league_atts)
};

namespace cmd {
/// {0}
inline constexpr Command<s2c_league_help_info> LeagueHelpInfo{27100};
/// {attendant template id}: lends it to the guild; 0 withdraws what is lent
inline constexpr Command<CodeReply> LeagueHelp{27101};
}  // namespace cmd
