#pragma once

#include "ui/common/UIer.h"

/// The activities' lottery wheel.
class LotteryAct : public UIer {
public:
    bool isRolling() const;
    /// Runs the task when the current spin ends.
    void setCallback(Task task);
};
