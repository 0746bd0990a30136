#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"

struct TrainingSlot;

/// The home city's training platform.
class CCJuLingTaiCom : public BaseCom {
public:
    /// The platform's slots as the home base's full request brings them.
    void setGridInfo(const std::vector<TrainingSlot>& grids);
    /// The slot menu over the platform, at that point of the world.
    void openJuLingTaiOpt(std::optional<int> clickParam, Vec2 worldPos);
    void openJuLingTaiView();
    /// Attendants whose training has reached the top of what they may gain.
    int getTrainFullExpAttNum() const;
    /// Attendants whose run is over.
    int getTrainOverAttNum() const;
    /// Open slots without an attendant.
    int getNeedTrainNum() const;
};
