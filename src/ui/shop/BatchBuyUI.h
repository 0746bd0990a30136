#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

class NumberPicker;

/// Buys several of one goods at once, at their rising prices.
class BatchBuyUI : public UIer {
public:
    BatchBuyUI(BaseCom* ctrler, int goodsId);

    /// The cost of that many purchases; the first thing that they cost.
    AttrTriple getCost(int64_t count) const;

private:
    void onCount(int64_t count);
    void buy();

    int goodsId_;
    int64_t most_ = 99;
    NumberPicker* picker_ = nullptr;
};
