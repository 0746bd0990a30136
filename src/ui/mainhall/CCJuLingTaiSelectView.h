#pragma once

#include "ui/attendant/AttendantData.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The attendants that can be put into an empty slot of the training platform.
class CCJuLingTaiSelectView : public UIer {
public:
    CCJuLingTaiSelectView(BaseCom* ctrler, int pos);

private:
    void fillCell(Node& cell, const AttendantData& attendant);

    int pos_ = 0;
    ScrollViewListControlorV<AttendantData> list_;
};
