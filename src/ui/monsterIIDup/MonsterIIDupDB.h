#pragma once

#include "lib/BaseCom.h"

/// The player's progress in the monster dungeon.
class MonsterIIDupDB : public BaseCom {};
