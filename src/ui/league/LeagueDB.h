#pragma once

#include "lib/BaseCom.h"

/// The player's guild.
class LeagueDB : public BaseCom {};
