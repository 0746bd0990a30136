#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

struct ShopItemData;

/// The shop of a fairy land: the goods of its shop page, sold through the shop module to those who may shop here.
class CCSlgShop : public UIer {
public:
    explicit CCSlgShop(const SlgCaveInfo& land);

    /// Whether the player may buy at this land: a place in its conquest, or a share while the player's guild holds it.
    bool maySellTo() const;
    void buy(const ShopItemData& goods);

private:
    void drawList();
    void drawBar();
    void fillRow(Node& row, const ShopItemData& goods);

    SlgCaveInfo land_;
    ScrollViewListControlorV<ShopItemData> rows_;
};
