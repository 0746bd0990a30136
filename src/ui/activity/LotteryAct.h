#pragma once

#include "ui/common/UIer.h"

/// The activities' lottery wheel.
class LotteryAct : public UIer {
public:
    bool isRolling() const;
    /// Runs the task when the current spin ends.
    void setCallback(Task task);
    /// Redraws the pool, the item count, the gold draws left and the cost.
    void initText();
    /// Puts new log entries on top, held back while the dial turns.
    void updateLog(const std::vector<std::string>& entries);
};
