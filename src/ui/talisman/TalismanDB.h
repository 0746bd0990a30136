#pragma once

#include "lib/BaseCom.h"

/// The player's talismans.
class TalismanDB : public BaseCom {};
