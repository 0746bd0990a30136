#pragma once

#include <vector>

#include "lib/BaseCom.h"

struct TrainingSlot;

/// The home city's training platform.
class CCJuLingTaiCom : public BaseCom {
public:
    /// The platform's slots as the home base's full request brings them.
    void setGridInfo(const std::vector<TrainingSlot>& grids);
};
