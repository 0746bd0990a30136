#pragma once

#include "types/ShopType.h"
#include "ui/common/UIer.h"

class ListView;
class Text;

/// One fixed shop on its own, as a feature's shop button opens it: the guild's, the arena's and others.
class ComShopUI : public UIer {
public:
    ComShopUI(BaseCom* ctrler, E_SHOP_TYPE page = E_SHOP_TYPE::LEAGUE);

    void refresh() override;

private:
    struct Countdown {
        Weak<Text> label;
        int64_t endTime;
    };

    void initPanRes();
    void showRefreshCost();
    void onBtnRefreshClicked();
    void onSecondEvent(double dt) override;
    int refreshGoods() const;

    E_SHOP_TYPE page_;
    ListView* list_ = nullptr;
    std::vector<Countdown> countdowns_;
};
