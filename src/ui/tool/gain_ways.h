#pragma once

#include "data/GameSystemCom.h"
#include "types/GainWay.h"

class Node;

/// How far the player is in a hard dungeon.
struct HardDungeonState {
    int stars = 0;
    int remainTimes = 0;
    int totalTimes = 0;
    bool beyondReach = false;
    bool outOfAttempts = false;
};

/// A function that yields a thing, as the where-to-obtain view lists it.
struct GainWayEntry {
    GainWay way;
    GameSystemData system;
    bool open = false;
    std::optional<HardDungeonState> hardDungeon = {};
};

/// The open ways, then the closed ones; activities that are not running are left out.
std::vector<GainWayEntry> listGainWays(const std::vector<GainWay>& ways);

/// Draws a fresh copy of the template "rowWay".
void fillGainWayRow(Node& row, const GainWayEntry& entry);
