#pragma once

#include "lib/BaseCom.h"
#include "types/AttendantType.h"

struct ExchangeStep;

/// The draw pools, their atlas and the exchange.
class WardsCom : public BaseCom {
public:
    /// The new states arrive with the tavern data, after `claimed` has run.
    void reqToGetAtlasRewards(AtlasKind kind, int id, Task claimed = {});

    void openExchangeUI();
    void openComExchange(int tid, int64_t shortfall, const std::string& tips, Task exchanged = {});
    void reqToExchangeItem(const std::vector<ExchangeStep>& steps, Task exchanged = {});
    void openRecruitSucceedUI(int tid);
    void openRecruitUI(int tid, int state);
};
