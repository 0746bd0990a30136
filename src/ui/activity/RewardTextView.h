#pragma once

#include "ui/common/UIer.h"

class ActivityCom;

/// The result line of a treasure-bowl cast: what was cast and what came back at which rate. A tap beside it closes it.
class RewardTextView : public UIer {
public:
    RewardTextView(ActivityCom* ctrler, int64_t number = 0, double rate = 0);

    /// The gold that comes back: number × rate, rounded up.
    static int64_t returned(int64_t number, double rate);
    /// The rate in its shortest decimal form: 2 for 2.0, 1.5 for 1.5.
    static std::string rateText(double rate);
};
