#pragma once

#include "ui/recharge/RechargeView.h"

/// The recharge view of store-review mode, which sells the review table's products and packs.
class IosVerifyRechargeView : public RechargeView {
public:
    IosVerifyRechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel);
};
