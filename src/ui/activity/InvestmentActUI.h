#pragma once

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

struct InvestmentData;

/// The investment of activity 22, embedded in the activity hub: bought once as product 998, it then pays one day's
/// rewards a day for seven days. It draws the store's investment state and rebuilds on every 21056.
class InvestmentActUI : public UIer {
public:
    /// A day's state on the page.
    enum class DayState { NEED_BUY = 0, CAN_GET = 1, GOT = 2, NOT_AVAILABLE = 3 };
    static constexpr int kDays = 7;
    static constexpr int kProduct = 998;

    InvestmentActUI();
    void onEnter() override;

    static DayState dayState(const InvestmentData& data, int day);
    /// The last day that may be claimed; 1 when none may.
    static int lastClaimableDay(const InvestmentData& data);
    /// The rewards of a day of the data's round.
    static AttrList dayAwards(const InvestmentData& data, int day);

private:
    void build();
    void initDetail();
    void fillDay(Node& row, int day);
};
