#pragma once

// The home city, for the features that its buildings and soldiers feed.

#include "protocol/home.h"
#include "protocol/slg.h"
#include "server/Player.h"

namespace server {

/// A home building has risen a level.
struct BuildingRaised {
    int buildingId = 0;
    int level = 0;
};

/// The world parameters that the player's buildings and techs add up to (command 31025).
s2c_slg_params worldParamsOf(const Player& player);

/// Whether a building of that id produces a resource.
bool isProducer(int buildingId);

/// The soldiers that wait at home.
int64_t homeSoldiersOf(Player& player);
/// Takes up to `wanted` soldiers from home, for a troop; pushes the new count and gives what it took.
int64_t takeHomeSoldiers(Player& player, int64_t wanted);
/// Adds up to `wanted` soldiers at home, as far as the ceiling leaves room; pushes the new count and gives what it
/// added.
int64_t giveHomeSoldiers(Player& player, int64_t wanted);

/// The home's prosperity, which is also its castle's on the world map: the full figure of its buildings and what
/// is missing now, a point having come back for each minute since the last loss.
struct Prosperity {
    int64_t total = 0;
    int64_t lost = 0;
};
Prosperity prosperityOf(const Player& player);
/// As it stood at that second, with the losses and buy-backs made until now.
Prosperity prosperityAt(const Player& player, int64_t at);
/// Prosperity lost to an attack, as far as there is any; it comes back a point a minute. Pushes 31001 and gives
/// the points taken.
int64_t loseProsperity(Player& player, int64_t points);
/// Brings the whole prosperity back; pushes 31001 and gives the points restored.
int64_t restoreProsperity(Player& player);

/// Whether the home's castle is under the newcomer's protection, which lasts while the cave stands below the level of
/// parameter 238.
bool inNewcomerProtection(Player& player);
/// Whether the home's castle is protected, by a protection that runs or the newcomer's: a siege then finds it shut.
bool isProtected(Player& player);
/// The next moment at which the clock alone changes what the castle shows of the home, a point of prosperity come
/// back or the end of the protection that runs; 0 for none.
int64_t nextCastleChange(Player& player);
/// Ends a protection that runs, as sending troops against a castle or a fairy land does; pushes 31007 and gives
/// whether one ran.
bool endProtection(Player& player);

/// A newcomer's prayer until that time: each home resource comes faster by the amount an hour that 31005 names.
/// Pushes 31005, the world parameters and the producers whose stored output it settled.
void grantNewcomerPrayer(Player& player, int64_t until);

/// The training platform's unlocked slots, with the free ones that its level has reached.
std::vector<TrainingSlot> trainingSlotsOf(Player& player);
/// Opens and pushes the free slots that the platform's level has reached.
void openFreeTrainingSlots(Player& player);

}  // namespace server
