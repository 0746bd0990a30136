#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "lib/BaseCom.h"
#include "types/ShopType.h"

class Node;
class Text;
struct ShopItemData;

/// What a purchase gate says: whether the goods pass, what the cell shows when they do not, and what a tap tells.
struct ShopGate {
    bool ok = true;
    std::string condition = {};
    std::optional<std::string> tip = {};
};

/// The reply to a purchase, with the item that was bought.
struct ShopBuyReply {
    int code = 0;
    int tool_tid = 0;
};
using ShopBought = Callback<void(const ShopBuyReply&)>;

/// Takes the price text, the count, the VIP level, the purchases left and the limit; gives the question.
using BuyTimesFormatter =
    std::function<std::string(const std::string& price, int64_t count, int vipLevel, int64_t left, int64_t limit)>;

/// Buys in the fixed and mystery shops and opens their views.
class ShopCom : public BaseCom {
public:
    ShopCom();

    void reqShopData(Task done = {});

    /// Whether every function that a shop page stands behind has opened (`shopPageGates`), toasting the first that has
    /// not with `withTips`. Each request of a page asks it before it sends.
    bool isPageOpen(int page, bool withTips = false) const;

    // ---- Fixed goods
    /// The ten gates in their order, after the page's functions; the first that fails speaks.
    ShopGate checkShopCanBuy(const ShopItemData& goods) const;
    ShopGate checkBowRank(const ShopItemData& goods) const;
    ShopGate checkBowSection(const ShopItemData& goods) const;
    ShopGate checkMkDup(const ShopItemData& goods) const;
    ShopGate checkRoleVip(const ShopItemData& goods) const;
    ShopGate checkDH(const ShopItemData& goods) const;
    ShopGate checkLeagueLevel(const ShopItemData& goods) const;
    ShopGate checkBowSsRank(const ShopItemData& goods) const;
    ShopGate checkSlgCaveLevel(const ShopItemData& goods) const;
    ShopGate checkLimitType(const ShopItemData& goods) const;

    /// The buy button: the VIP prompt, the gates, the batch view or the confirmation, then the purchase.
    void onBtnBuyClicked(const ShopItemData& goods, ShopBought bought = {});
    /// Buys at once unless the limit is spent; `bought` hears the reply whatever its code.
    void reqToBuyShopItem(int id, int64_t count = 1, ShopBought bought = {});
    /// Sells another feature's attempts through a question that `formatter` words.
    void openBuyModelView(int id, int64_t count, const BuyTimesFormatter& formatter, ShopBought bought = {});

    /// Fills a goods cell of any shop list; its buy button leads to `reqToBuyShopItem`.
    void decorateShopItem(Node& cell, const ShopItemData& goods, ShopBought bought = {});
    static void dealWithFlag(Node* discountFlag, Node* flagImage, int recommendType,
                             std::optional<double> discount = {});
    void dealWithCondition(Text& limitLabel, Text& counter, Text& condition, const ShopItemData& goods,
                           std::optional<Color> someLeft = {}, std::optional<Color> noneLeft = {}) const;
    static void onBtnTipsClicked();

    // ---- Views; a page of none is the common shop
    void openShopUI(E_SHOP_TYPE page = {});
    void openComShopUI(E_SHOP_TYPE page = {});
    void openTourShopUI(E_SHOP_TYPE page = {});
    void openBatchBuyUI(const ShopItemData& goods);
    /// Deals a fixed page anew (14004); the next counters redraw it.
    void reqToRefreshShop(E_SHOP_TYPE page);

    // ---- Mystery shops; `kind` is 0 for the common one and 1 for the talismans'
    void reqToGetRandomShopData(int kind, Task done = {});
    /// Free while free refreshes last, else paid.
    void reqToRefreshRandomTime(int kind);
    /// The mystery shop's goods may be bought by this player: a talisman's chip only by the talisman's owner.
    static bool maySellMysteryGoods(int kind, int goodsId);
    void reqToBuyRandomShopItem(int pos, int itemTid, int goodsId, int kind, Done done = {});
    void reqRandomShopSelect(const std::vector<int>& options, int kind, Done done = {});
    void openShopSelectUI(int kind);

private:
    /// What the arena's goods are gated by: the season's record and score, the ladder and the arena board's place.
    void askArenaStanding();
};
