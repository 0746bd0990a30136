#pragma once

#include "lib/BaseCom.h"

/// Forms teams for hunts on the world map.
class CCTeamCom : public BaseCom {};
