#pragma once

#include "ui/common/UIer.h"

/// The daily welfare: sign-in, meals and the like.
class WelfareView : public UIer {
public:
    /// Runs the task when the claim's animation ends.
    void addCallback(Task task);
    /// Redraws the time-window page.
    void updateManaView();
};
