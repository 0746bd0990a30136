#pragma once

#include "ui/common/UIer.h"

/// Freezes the screen for a moment while the views below change; it adds itself to the scene.
class CCSnapShootUI : public UIer {
public:
    CCSnapShootUI(std::optional<double> holdTime, Task captured, Task done);
};
