#pragma once

#include "lib/BaseCom.h"

/// Leads the player through the screens.
class GuideCom : public BaseCom {
public:
    bool isGuideDone(int guideId) const;
    bool isForceGuiding() const;
};
