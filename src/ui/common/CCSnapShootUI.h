#pragma once

#include "ui/common/UIer.h"

/// A picture of the screen, which stands for a moment while the views below it change.
class CCSnapShootUI : public UIer {
public:
    /// When the screen cannot be captured, both callbacks run all the same.
    static void open(std::optional<double> holdTime, Task captured, Task done);

    CCSnapShootUI(const std::string& picture, double holdTime, Task done);
};
