#pragma once

#include "types/AttrTriple.h"
#include "types/ShopType.h"
#include "ui/common/UIer.h"

class ListView;
class Text;
struct RandomShopItemData;
struct ShopItemData;

/// The main shop: the common and tool shops, the score shops and the mystery shops, each a tab.
class ShopUI : public UIer {
public:
    /// A page of none opens the common shop.
    ShopUI(BaseCom* ctrler, E_SHOP_TYPE page = {});

    E_SHOP_TYPE getShopState() const { return state_; }
    std::optional<E_SHOP_TYPE> getSubState() const { return sub_; }

private:
    struct Countdown {
        Weak<Text> label;
        int64_t endTime;
    };
    /// The goods shown: fixed goods, or a mystery shop's deal.
    struct Listed {
        std::vector<ShopItemData> goods;
        std::vector<RandomShopItemData> deal;
    };

    void onChangeState(E_SHOP_TYPE tab);
    void onScoreViewChangeState(E_SHOP_TYPE sub);
    void onSteryViewChangeState(E_SHOP_TYPE sub);

    void updateBtnListView();
    void updateViewState();
    void updateSubBtnView();
    void showView();
    void updateView();
    void initPanRes();
    void updateShopRefreshView();
    Listed getData() const;
    Node& visiblePanel() const;
    ListView& visibleList() const;
    bool onMystery() const { return state_ == E_SHOP_TYPE::STERY_ALL; }
    int steryKind() const { return sub_ == E_SHOP_TYPE::RANDOM_TAL ? 1 : 0; }

    void initItemWithData(Node& cell, const ShopItemData& goods);
    void updateLabTime(Text& label, int64_t endTime);
    void onSecondEvent(double dt) override;
    void onBtnBowRefreshClicked();

    // ---- The mystery page
    void initItemRandomWithData(Node& cell, const RandomShopItemData& goods, int kind);
    void onBtnBuyClicked(int pos, const AttrList& price, int itemTid, int goodsId, int kind);
    void updateLabRandomTime();
    AttrTriple getRefreshCost(int kind) const;
    void onBtnRefreshClicked();
    void refreshPaid(int kind);
    void onBtnSelectClicked();
    void updateSelectBtnRed(bool acknowledge);

    E_SHOP_TYPE state_ = E_SHOP_TYPE::COMMON_SHOP;
    std::optional<E_SHOP_TYPE> sub_;
    std::vector<Countdown> countdowns_;
    bool isStart_ = false;
    double scoreListBottom_ = 0;
};
