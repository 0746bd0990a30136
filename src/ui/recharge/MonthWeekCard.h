#pragma once

#include "ui/common/UIer.h"

/// The month and week cards: their days left, their privileges and their renewal.
class MonthWeekCard : public UIer {
public:
    explicit MonthWeekCard(BaseCom* ctrler);
    void refresh() override;

private:
    void showCard(const std::string& half, int productId, int64_t renewWithin, const char* renewKey);
    void showBubble(bool shown);
};
