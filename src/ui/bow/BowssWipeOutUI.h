#pragma once

#include <deque>

#include "protocol/bow.h"
#include "ui/bow/BowCom.h"
#include "ui/common/UIer.h"

/// Wipes out a ladder place below the player's own, once or five times in a row, each costing a fight and the wipe-out
/// item, and plays each result as a numbered row of awards. A series sends one request at a time, each after the
/// previous row's animation.
class BowssWipeOutUI : public UIer {
public:
    BowssWipeOutUI(BowCom* ctrler, BowWipeTarget target);

    void wipeOnce();
    void wipeFive();
    /// Requests waiting for the running row to finish.
    size_t waiting() const { return queue_.size(); }
    int actionIndex() const { return actionIndex_; }

private:
    void initHead();
    void initPreview();
    void refreshResults();
    void playRow(Node& row, const s2c_bow_ss_wipe& record, int number);
    void sendNext();
    void send();

    BowWipeTarget target_;
    std::vector<s2c_bow_ss_wipe> results_;
    int actionIndex_ = 1;
    /// The row whose animation has started; 0 before the first.
    int playingRow_ = 0;
    std::deque<BowWipeTarget> queue_;
};
