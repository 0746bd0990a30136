/*
 * Configures RechargeView with its own layout, text colours, excluded types and review mode, and
 * adds no behaviour; RechargeCom::openRcgView picks it while loginDB->isVerifying() holds.
 */
#include "ui/recharge/IosVerifyRechargeView.h"

IosVerifyRechargeView::IosVerifyRechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel)
    : RechargeView(ctrler, page, vipLevel,
                   {.layout = "ui/recharge/IosVerifyRechargeView",
                    .excludedTypes = {5, 6, 7},
                    .colours = {.plain = Color::rgb(0x683505),
                                .green = Color::rgb(0x588A00),
                                .red = Color::rgb(0xFF0000),
                                .blue = Color::rgb(0x0000FF)},
                    .reviewMode = true}) {}
