#pragma once

#include "config/LingbaoExchangeConfig.h"
#include "ui/common/UIer.h"

/// Composes recruit items into the next higher one, or breaks one into the next lower.
class exchangeUI : public UIer {
public:
    explicit exchangeUI(BaseCom* ctrler);
    void refresh() override;

    LingbaoDirection getDirection() const { return direction_; }
    const LingbaoExchangeRow& getRow() const { return row_; }
    int64_t getCount() const { return count_; }
    /// The most exchanges that the material held allows.
    int64_t greatestCount() const;

private:
    void switchTo(LingbaoDirection direction);
    void showCount(int64_t count);
    void confirm();

    LingbaoDirection direction_ = LingbaoDirection::LOW_TO_HIGH;
    LingbaoExchangeRow row_;
    int64_t count_ = 0;
};
