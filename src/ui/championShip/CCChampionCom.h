#pragma once

#include "lib/BaseCom.h"

/// Follows the championship.
class CCChampionCom : public BaseCom {};
