#include "ui/recharge/IosVerifyRechargeView.h"

IosVerifyRechargeView::IosVerifyRechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel)
    : RechargeView(ctrler, page, vipLevel,
                   {.layout = "ui/recharge/IosVerifyRechargeView",
                    .excludedTypes = {5, 6, 7},
                    .descFontSize = 0,
                    .plain = "#683505",
                    .green = "#588A00",
                    .red = "#FF0000",
                    .blue = "#0000FF",
                    .reviewMode = true}) {}
