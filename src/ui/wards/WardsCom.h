#pragma once

#include "lib/BaseCom.h"

struct ExchangeStep;

/// The draw pools, their atlas and the exchange.
class WardsCom : public BaseCom {
public:
    void openExchangeUI();
    void openComExchange(int tid, int64_t shortfall, const std::string& tips, Task exchanged = {});
    void reqToExchangeItem(const std::vector<ExchangeStep>& steps, Task exchanged = {});
};
