#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"

/// The home city's buildings, technologies and resources.
class CCBuildingCom : public BaseCom {
public:
    bool checkBuildingLv(Code buildingType, int64_t level) const;
    bool checkTechLv(Code tech, int64_t level) const;
    bool isResourceEnough(Code resource, int64_t amount) const;
};
