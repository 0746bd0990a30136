#pragma once

#include <cstdint>

#include "types/AttrType.h"

/// The fight power of a set of attributes. Only the four basic ones and the damage and resistance levels count.
int64_t calcFightPower(const FightAttrs& attributes);
