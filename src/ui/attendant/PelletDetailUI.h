#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"

/// The bonuses that a page of pellets can earn, and what all pellets add; any tap closes it.
class PelletDetailUI : public UIer {
public:
    PelletDetailUI(BaseCom* ctrler, const AttendantData& attendant, int page);
};
