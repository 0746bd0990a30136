#pragma once

#include "lib/BaseCom.h"

/// The draw pools, their atlas and the exchange.
class WardsCom : public BaseCom {
public:
    void openExchangeUI();
};
