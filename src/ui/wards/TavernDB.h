#pragma once

#include "lib/BaseCom.h"

/// The state of the tavern.
class TavernDB : public BaseCom {};
