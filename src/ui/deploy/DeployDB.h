#pragma once

#include "lib/BaseCom.h"

/// The player's saved line-ups.
class DeployDB : public BaseCom {};
