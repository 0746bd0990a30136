#pragma once

#include <set>

#include "protocol/recharge.h"

/// What the server has said about payments, the first-recharge offer and the VIP gifts.
class RechargeDB {
public:
    RechargeDB();

    /// The record of that product type; one that was never bought reads as not held.
    ProductState getDataByType(int type) const;
    /// Whether the product has been bought at least once.
    bool isRecharged(int productId) const;
    const std::vector<ProductState>& getRcgLst() const { return products_; }
    void setRcgLst(std::vector<ProductState> products) { products_ = std::move(products); }
    const std::vector<int>& getRcged() const { return recharged_; }
    void setRcged(std::vector<int> recharged) { recharged_ = std::move(recharged); }
    /// In diamonds of recharge, 10 a yuan.
    int64_t getTotalRcg() const { return total_; }
    void setTotalRcg(int64_t total) { total_ = total; }
    bool rcgEnabled() const { return rechargeEnabled_; }
    void setRcgEnabled(bool enabled) { rechargeEnabled_ = enabled; }
    bool dhEnabled() const { return exchangeEnabled_; }
    void setDhEnabled(bool enabled) { exchangeEnabled_ = enabled; }

    /// The tier's record; a tier that no record has named has reached no day.
    FirstRechargeTier getTier(int tier) const;
    /// Each record replaces that of its tier; the other tier stays as it was.
    void setTiers(const std::vector<FirstRechargeTier>& tiers);
    void resetTiers();

    bool isGiftBought(int vipLevel) const { return giftsBought_.contains(vipLevel); }
    void setGiftsBought(const std::vector<int>& levels) { giftsBought_ = {levels.begin(), levels.end()}; }
    void addGiftBought(int vipLevel) { giftsBought_.insert(vipLevel); }

private:
    std::vector<ProductState> products_;
    std::vector<int> recharged_;
    int64_t total_ = 0;
    std::vector<FirstRechargeTier> tiers_;
    std::set<int> giftsBought_;
    bool exchangeEnabled_ = true;
    bool rechargeEnabled_ = true;
};
