#pragma once

#include <set>

#include "lib/BaseCom.h"
#include "protocol/limits.h"
#include "protocol/shop.h"
#include "types/AttrTriple.h"
#include "types/ShopType.h"

/// One goods of a fixed shop, as the last counters of the server left it.
struct ShopItemData {
    int id = 0;
    int64_t d_buy_times = 0;
    int tool_tid = 0;
    /// Items, or an amount, per purchase.
    int64_t count = 0;
    int page = 0;
    int time_type = 0;
    int64_t cur_value = 0;
    int64_t max_value = 0;
    bool isCanBuy = true;
    /// 0 for no bound.
    int64_t start_time = 0;
    int64_t end_time = 0;
    AttrList price;
    /// The next purchase's price alone.
    AttrList discount_price;
    double discount = 1;
    int limit_type = 0;
    int recommend_type = 0;
    int clear_by_count = 0;
    int bow_ss_rank = 0;
    int bow_rank = 0;
    int bow_section = 0;
    int order = 0;
    int is_use = 0;
    int sub_page = 0;
    int mark = 0;
    int batch_buy = 0;
    int shop_type = 0;
    std::vector<int64_t> shop_args;
    /// The level of the world-map cave whose shop lists it, put on by that shop.
    std::optional<int> cur_cave_lv = {};

    /// Purchases left until the limit.
    int64_t left() const { return leftOf(max_value, cur_value); }
};

/// One position of a mystery shop's deal.
struct RandomShopItemData {
    int id = 1;
    /// 1 on sale; anything else sold.
    int state = 1;
    int pos = 0;
    int tool_tid = 0;
    int64_t count = 0;
    int page = 0;
    AttrList price;
    int recommend_type = 0;
    int is_can_select = 0;

    bool onSale() const { return state == 1; }
};

/// The shops' goods and what was bought of them, and the two mystery shops' deals.
class ShopDB : public BaseCom {
public:
    ShopDB();

    void onProtocol(const s2c_shop_data& data) { setShopDataList(data); }
    void onProtocol(const s2c_stery_shop& reply) { initRandomShopData(reply); }
    void clear() override;

    // ---- Fixed goods
    void setShopDataList(const s2c_shop_data& data);
    void setShopList(const std::vector<ShopCounter>& entries);
    std::optional<ShopItemData> praseShopData(const ShopCounter& entry) const;
    /// The goods' record, or one with no purchases counted when the server never named it; none without a row. The
    /// record is the store's own, so that a caller may mark it.
    ShopItemData* getShopItemDataById(int id);
    const ShopItemData* getShopItemDataById(int id) const { return const_cast<ShopDB*>(this)->getShopItemDataById(id); }
    /// The page's visible goods, those that may be bought first.
    std::vector<ShopItemData> getShopListByPage(int page, std::optional<int> subPage = {}) const;
    int getShopCanBuyNumByPage(int page, std::optional<int> subPage = {}) const;
    /// Those that pass the purchase gates first, then those with purchases left, then by order and id.
    static void sortList(std::vector<ShopItemData>& list);

    bool isShow(const ShopItemData& goods) const;
    bool isConditionSatisfy(int id) const;
    bool isDuringTime(int id) const;
    bool isCanShowItem(int id, int64_t counted) const;

    int64_t getLimitMaxValueByVip(int id, int vipLevel) const;
    int64_t getLimitMaxValue(int id) const;
    int64_t getLimitCurValue(int id, int64_t buyTimes, int64_t serverBuyTimes) const;
    bool isCanBuy(int id, int64_t buyTimes, int64_t serverBuyTimes) const;

    /// What the next purchase costs, after `d_buy_times` purchases counted for the price; unknown (never free) for
    /// goods without a row or prices. The side dungeons and the arena price their attempts by it.
    std::optional<AttrTriple> getDiscountPrice(int id, int64_t d_buy_times) const;
    /// The same at the counters that the server last sent.
    std::optional<AttrTriple> getNextPrice(int id) const;
    /// The next price over the list price; 1 when either is unknown.
    double getDiscount(int id, int64_t d_buy_times) const;
    /// The cost of `count` purchases made at once, summed by thing in the order first met.
    AttrList getBatchCost(int id, int64_t d_buy_times, int64_t count) const;
    int64_t getShopItemNum(int id) const;
    int64_t getStartTime(int id) const;
    int64_t getEndTime(int id) const;
    std::string getPurchaseLimitationStr(int id) const;
    static std::string getImgFlagPath(int recommendType);

    void setOpenDate(int day) { openDate_ = day; }
    int getOpenDate() const { return openDate_; }

    // ---- Mystery shops; `kind` is 0 for the common one and 1 for the talismans'
    void initRandomShopData(const s2c_stery_shop& reply);
    static RandomShopItemData praseRandomShopData(const SteryShopEntry& entry, int kind);
    /// By position.
    const std::vector<RandomShopItemData>& getRandomShopList(int kind);
    const std::set<int>& getRandomShopSelectList(int kind) const;
    void setRandomShopSelectList(int kind, const std::vector<int>& options);
    static int getRecoverTypeByRandomType(int kind);
    int64_t getRandomShopNum(int kind) const;
    int64_t getRandomShopTime(int kind) const;
    static std::pair<int, int> getRandomShopVipPriv(int kind);
    int getRandomShopMaxBuyNum(int kind) const;
    int getRandomShopTodayUsedTime(int kind) const;
    void setCheckRandomRed(bool on);
    bool getCheckRandomRed() const;

private:
    struct ShowEntry {
        int id, order, page, sub_page;
    };
    void buildShowList();
    static size_t kindIndex(int kind) { return kind == 1 ? 1 : 0; }

    std::map<int, ShopItemData> goods_;
    /// Records made for goods that the server never named; kept so that a caller's marks stay until the next 14001.
    std::map<int, ShopItemData> unnamed_;
    std::vector<ShowEntry> showList_;
    int openDate_ = 1;

    std::array<std::vector<RandomShopItemData>, 2> randomShops_;
    std::array<int, 2> todayUsed_{};
    std::array<std::set<int>, 2> selected_;
    std::array<bool, 2> firstReplySeen_{};
    bool isNormalCheck_ = false;
};
