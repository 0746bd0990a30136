#pragma once

// Who a player is, for every other feature. Currencies, counters and items go through the wallet: `Player::grant`.

#include "config/VipOrCave.h"
#include "protocol/player.h"
#include "server/Player.h"

namespace server {

// ---- Reading
const std::string& nameOf(const Player& player);
int genderOf(const Player& player);
/// The cultivation rank.
int rankOf(const Player& player);
int vipOf(const Player& player);
/// The cave dwelling's level.
int64_t caveLevelOf(const Player& player);
/// Whether the player's VIP level or cave opens a perk (`config/VipOrCave.h`).
bool hasPerk(const Player& player, const VipOrCave& perk);
/// Refuses with `ResultCode::PerkLocked` unless the perk of that row is open to the player.
void requirePerk(Player& player, int parameter);
int64_t powerOf(const Player& player);
/// The role's own fight values, which a line-up adds to its attendants': those of its rank and its atlas.
FightAttrs ownFightValues(const Player& player);
/// 0 without a guild.
int64_t leagueOf(const Player& player);
PlayerHeadInfo headOf(const Player& player);
MirrorPlayer cardOf(const Player& player);
const Player* findPlayerByName(const World& world, std::string_view name);

// ---- Changing
/// Sets a value of the kind `PLAYER`, `OTHER` or `INTERIOR`, and pushes it: `{E_ROLE_ATTR::DUP_PROCESS, id}`.
void setValue(Player& player, const AttrTriple& value, E_SOURCE source = E_SOURCE::INIT);
/// Call it after changing anything that a `PowerQuery` counts; it pushes the power, if that has changed.
void refreshPower(Player& player);
/// The client hears of it through the guild's own messages.
void setLeague(Player& player, int64_t leagueId);
/// The players whose guild is that one, by uid; none for 0. It walks the guild's own players, not the world's.
std::vector<Player*> playersOfLeague(World& world, int64_t leagueId);

// ---- Queries: events to which each feature adds its share, with `onEvent<PowerQuery>(...)`
struct PowerQuery {
    static constexpr bool kReadsOnly = true;
    int64_t& power;
    /// The role's own fight values, apart from its attendants': its card shows them, and a line-up adds them to its
    /// attendants'.
    FightAttrs& totals;
};
/// For the home city's level and prosperity, and the guild's name.
struct CardQuery {
    static constexpr bool kReadsOnly = true;
    MirrorPlayer& card;
};
/// For the record that follows a login.
struct PlayerInfoQuery {
    PlayerInfo& info;
};
/// The client counts a mark that is not reported as on.
struct RedMarkQuery {
    std::vector<RedMark>& marks;
};

// ---- Events
/// Announced when `refreshPower` has counted the role's fight values anew, for the figures that are made of them.
struct PowerRefreshed {};
/// The VIP level has changed, for the privileges that the server hands out by itself.
struct VipChanged {};
/// The player has chosen a gender and a name.
struct RoleCreated {};
/// The player has joined a guild or left one, for the records that show the player's guild to others.
struct OwnLeagueChanged {};
/// The player has taken a new name, for the records that show it to others.
struct OwnNameChanged {};
/// A new account has the opening behind it, and gets what a novice starts with.
struct OpeningEnded {};
struct InterfaceOpened {
    int interfaceId;
};

}  // namespace server
