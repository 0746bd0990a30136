#pragma once

// What other features and tests may ask of the guilds.

#include <string>
#include <string_view>
#include <vector>

#include "server/Player.h"
#include "types/AttrTriple.h"

namespace server {

/// The id of the guild of that name; 0 when there is none.
int64_t leagueNamed(World& world, std::string_view name);
/// The guild's name; "" when there is none.
std::string leagueNameOf(const World& world, int64_t id);
/// The level of the player's guild; 0 without one.
int ownLeagueLevel(Player& player);
/// The player's `E_LEAGUE_JOB` in their guild.
int leagueJobOf(Player& player);
/// When the player last left a guild of their own accord; 0 when never.
int64_t lastLeagueQuitOf(Player& player);

/// Announced as a player is about to leave their guild, of their own accord, expelled, or as its last member, while
/// they still belong to it: what they share with its members ends with it.
struct LeavingLeague {
    int64_t league = 0;
};

/// A guild's tokens, for the guild token rank.
struct LeagueTokens {
    int64_t id = 0;
    std::string name;
    int64_t tokens = 0;
};
std::vector<LeagueTokens> leagueTokenStandings(World& world);

/// A gift box for a member, which lasts a day; nothing beyond the most a member holds. `sender` is named on the box.
void giveLeagueGift(Player& member, int tid, const AttrList& contents, Player* sender = nullptr);

}  // namespace server
