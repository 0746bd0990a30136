#pragma once

#include "server/features/battle.h"

/// The longest of many fights between two sides of five cards, a talisman and a leader, that cannot finish each other
/// and so fight every round.
BattleReport longestFight();
