#pragma once

#include "types/HallBuildingType.h"
#include "ui/common/UIer.h"

class CCBuilding;

/// The home city.
class HomeView : public UIer {
public:
    explicit HomeView(BaseCom* ctrler);

    CCBuilding* getBuilding(E_BUILDING kind) const;

protected:
    int defaultZOrder() const override { return UIZorder::Hall; }
    void onEnter() override;
};
