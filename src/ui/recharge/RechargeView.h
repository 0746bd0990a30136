#pragma once

#include "config/RechargeConfig.h"
#include "ui/common/UIer.h"
#include "ui/recharge/vip_desc.h"

/// The recharge page with its products and the VIP pages with their gift packs.
class RechargeView : public UIer {
public:
    RechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel);
    void refresh() override;

protected:
    /// What differs in store-review mode.
    struct Look {
        std::string layout;
        std::set<int> excludedTypes;
        VipDescColours colours;
        bool reviewMode = false;
    };
    RechargeView(BaseCom* ctrler, const std::string& page, std::optional<int> vipLevel, Look look);

private:
    void showTab(int tab);
    void buildRcgPage();
    void buildVipPage();
    void drawTopBar();
    void fillProduct(Node& cell, int productId);
    void fillCard(Node& cell, int productId);
    void showVipLevel(int level);
    void buyGift();

    Look look_;
    int tab_ = 1;
    int vipPage_ = 0;
};
