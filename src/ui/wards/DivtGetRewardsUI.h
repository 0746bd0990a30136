#pragma once

#include "protocol/tavern.h"
#include "ui/common/ComAwardContent.h"

/// What a draw brought, revealed one by one, with the same draw offered again; it lives in the award frame.
class DivtGetRewardsUI : public AwardContent {
public:
    static constexpr Size kSize{576, 450};
    static constexpr int kCellsInRow = 5;

    explicit DivtGetRewardsUI(const s2c_lottery_draw& draw);
    /// When the k-th cell, from 0, begins to show.
    static double revealStart(int k);

protected:
    void onClose() override;

private:
    void layCells(Node& root);
    void showBuyAgain(Node& root);
    void reveal(Node& cell, bool highlighted);
    void buyAgain();

    s2c_lottery_draw draw_;
};
