#pragma once

#include "lib/BaseCom.h"
#include "ui/role/RoleData.h"

class PerformView;
struct ToolAdd;

/// Shows the feedback that any feature may trigger in any scene: floating tips, items that fly to the HUD, and changes
/// of the fight power. Battles and long animations hold it back with the message lock.
class PerformMgr : public BaseCom {
public:
    PerformMgr();

    /// Under the lock, a tip that is not forced is dropped, and `done` with it. Features call `Game.tipMsg`.
    void pushMsg(const std::string& text, Task done = {}, bool force = false, std::optional<double> stayTime = {});
    /// Does nothing under the lock or a popup.
    void showFlyTools(const ToolAdd& gain);

    /// A flag, not a count. Unlocking plays the power changes since the locking as one.
    void setMsgLock(bool locked);
    bool isLockMsg() const { return isLockMsg_; }
    /// While it is off, power changes wait.
    void setPowerUpEffEnabled(bool enabled) { powerEff_ = enabled; }
    bool isPowerUpEffEnabled() const { return powerEff_; }

    void update(double dt) override;
    void clear() override;

private:
    void onAttrAdded(const RoleAttrAdd& change);
    void showPowerChange(RoleAttrAdd change);
    PerformView& performView();

    bool isLockMsg_ = false;
    bool powerEff_ = true;
    std::optional<RoleAttrAdd> heldPower_;
};
