#pragma once

// The players' saved line-ups and world-map troops: five attendant positions and three talisman slots each.

#include "protocol/deploy.h"
#include "protocol/league_help.h"
#include "server/Player.h"
#include "server/features/battle.h"

namespace server {

/// One line-up; attendant template ids by position and talisman ids by slot, 0 for an empty place.
struct LineUp {
    std::vector<int> attendants = std::vector<int>(5, 0);
    std::vector<int64_t> talismans = std::vector<int64_t>(3, 0);
    FIELDS(attendants, talismans)
};

/// A player's line-ups by kind (the daily-dungeon codes included) and troops by id, and the soldiers that dungeon
/// fights may use.
struct LineUps {
    std::map<int, LineUp> kinds;
    std::map<int, LineUp> troops;
    int64_t dungeonSoldiers = 0;
    FIELDS(kinds, troops, dungeonSoldiers)
};

/// A guild member's attendant placed in a fight, at the position it takes.
struct HelpPlacement {
    int att_id = 0;
    int64_t player_id = 0;
    int pos = 0;
    FIELDS(att_id, player_id, pos)
};

/// Whether the player may put an attendant into a position (from 1) or a talisman into a slot (from 1), as the line-up
/// editor offers it: its function has opened, or the client has been told that every function is
/// (`mayUseFunction`); position 1 is always open.
bool positionIsOpen(Player& player, int position);
bool talismanSlotIsOpen(Player& player, int slot);

/// The line-up of a kind; empty when none was saved.
LineUp lineUpOf(const Player& player, int kind);
/// The saved line-up with the help attendants put back at their positions, as the fight takes it: a saved line-up
/// leaves them out and closes up behind them. Refuses a placement that the guild's lending does not allow.
std::vector<int> fightingAttendants(Player& player, int kind, const std::vector<HelpPlacement>& helpers);
/// The saved line-up's talismans as they fight, the first slot's as the main one; those the player no longer holds
/// are left out.
std::vector<TalismanFighter> fightingTalismans(const Player& player, int kind);
/// A world-map troop's talismans as they fight, likewise.
std::vector<TalismanFighter> troopTalismans(Player& player, int troopId);

/// A troop that leaves home takes what its attendants lack from the soldiers at home, as a refill would; the client
/// hears of it as of a refill.
void fillTroopAsItLeaves(Player& player, int troopId);

/// A world troop's power: its line-up counted as the line-up editor counts it, with the role's own values, the
/// attendants' base attributes and the soldiers they lead, the talismans, the halo and the equipment at its positions,
/// and without a soldier factor; 0 without an attendant that the player owns. The side that fights for it has the same
/// power, but for the rounding of each card's share.
int64_t troopPower(const Player& player, const LineUp& lineUp);

/// Saves a line-up as the player's own, free of checks: for seeds and tests.
void placeLineUp(Player& player, int kind, LineUp lineUp);

/// What a player lends the guild for others' fights (0 for nothing), and how often the attendants lent by each member
/// have fought for this player today.
struct HelpLending {
    int lent = 0;
    std::map<int64_t, int> usedFrom;
    FIELDS(lent, usedFrom)
};
/// Borrowed attendants that may fight for one player each day.
inline constexpr int kDailyHelps = 3;
/// Lends an attendant, free of checks: for seeds and tests.
void lendAttendant(Player& player, int tid);

}  // namespace server
