#pragma once

#include "lib/BaseCom.h"

/// The player's progress in the tower dungeon.
class GhostDupDB : public BaseCom {};
