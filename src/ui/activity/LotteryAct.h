#pragma once

#include "ui/common/UIer.h"

class ActivityCom;
struct s2c_wheel_draw;

/// The activities' lucky wheel: ten prize slots round a pointer. A draw spends a cost item, or the wheel's gold price
/// within the day's allowance of the VIP level; the box "cb" turns a press into ten draws one after another. The view
/// rolls while "btnStart" is untouchable: gain tips and log lines wait for the pointer to stop.
class LotteryAct : public UIer {
public:
    LotteryAct(ActivityCom* ctrler, int contentId);

    bool isRolling() const;
    /// Runs the task when the current spin ends.
    void setCallback(Task task);
    void addCallback(Task task) { setCallback(std::move(task)); }
    /// Redraws the pool, the item count, the gold draws left and the cost.
    void initText();
    /// Puts new log entries on top, held back while the dial turns.
    void updateLog(const std::vector<std::string>& entries);
    /// Whether the ten-draw box is ticked.
    bool isContinuous() const;
    int getContentId() const { return contentId_; }
    /// The turn that brings the pointer from `current` degrees to slot `pos` after a whole turn: 360 to 719.
    static double spinDelta(double current, int pos);
    /// The gold draws a day at the player's VIP level.
    int goldAllowance() const;

private:
    void initDial();
    void onStartClicked();
    void drawOnce();
    void drawTen();
    /// Turns the pointer to the reply's slot; `next` runs when it stops, before the tips.
    void onStart(const s2c_wheel_draw& reply, Task next = {});
    void insertLog(const std::vector<std::string>& entries);

    ActivityCom& ctrler_;
    int contentId_ = 0;
    int activityId_ = 0;
    std::vector<Task> pending_;
};
