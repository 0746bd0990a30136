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
s2c_slg_params worldParamsOf(Player& player);

/// Whether a building of that id produces a resource.
bool isProducer(int buildingId);

/// The soldiers that wait at home.
int64_t homeSoldiersOf(Player& player);
/// Takes up to `wanted` soldiers from home, for a troop; pushes the new count and gives what it took.
int64_t takeHomeSoldiers(Player& player, int64_t wanted);
/// Adds up to `wanted` soldiers at home, as far as the ceiling leaves room; pushes the new count and gives what it
/// added.
int64_t giveHomeSoldiers(Player& player, int64_t wanted);

/// Prosperity lost to an attack; it comes back a point a minute from now, and pushes 31001.
void loseProsperity(Player& player, int64_t points);

/// The training platform's unlocked slots, with the free ones that its level has reached.
std::vector<TrainingSlot> trainingSlotsOf(Player& player);
/// Opens and pushes the free slots that the platform's level has reached.
void openFreeTrainingSlots(Player& player);

}  // namespace server
