#pragma once

#include "ui/common/UIer.h"
#include "ui/tool/ToolData.h"

/// One stack of the bag, as it was when tapped, with the button that uses or composes it.
class ToolDetailUI : public UIer {
public:
    /// `targetArea` is where the guild's castle-move item would take the castle.
    explicit ToolDetailUI(ToolData stack, std::optional<int> targetArea = {});

private:
    void onSecondEvent(double) override { showTimeLock(); }
    void showTimeLock();
    /// Empty once the stack can be used.
    std::string timeLockText() const;

    void onUse();
    /// These tell the player what stands in the way.
    bool checkWorldMap() const;
    bool checkLeagueMove() const;
    void useIfConditionsHold();
    void compose() const;

    ToolData stack_;
    std::optional<int> targetArea_;
};
