#pragma once

#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "types/Code.h"
#include "types/HallBuildingType.h"
#include "ui/mainhall/BuildingData.h"

/// The home city's buildings, technologies and resources.
class CCBuildingCom : public BaseCom {
public:
    void reqBuidingsInfo(Task done = {});
    bool checkBuildingLv(Code buildingType, int64_t level) const;
    bool checkTechLv(Code tech, int64_t level) const;
    bool isResourceEnough(Code resource, int64_t amount) const;
    void jumpToBuilding(E_BUILDING building, std::optional<int> clickParam = {});
    int getFirstBuildingId(Code buildingType) const;
    BuildingData getBuildingData(int buildingId) const;
    int64_t getResourceNum(Code resource) const;
};
