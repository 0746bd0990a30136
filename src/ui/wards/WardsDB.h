#pragma once

#include "lib/BaseCom.h"

/// The state of the draw pools.
class WardsDB : public BaseCom {};
