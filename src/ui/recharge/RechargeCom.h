#pragma once

#include "config/LuckPoolConfig.h"
#include "config/RechargeConfig.h"
#include "config/ShopConfig.h"
#include "lib/BaseCom.h"
#include "ui/recharge/RechargeDB.h"

/// Purchases, the first-recharge offer, the cards and the VIP gifts, and their views.
class RechargeCom : public BaseCom {
public:
    RechargeCom();
    RechargeDB& getDB() { return db_; }
    const RechargeDB& getDB() const { return db_; }

    // ---- Products and purchases
    /// The table of the products on sale: the review table while the build is under store review.
    const ConfigTable<RechargeRow>& getRechargeConfig() const;
    /// Starts a purchase; the goods, if any, arrive from the server. Nothing changes here meanwhile.
    void reqRcg(int productId, bool showWaiting = true);
    /// `done` runs once the product states have been taken in.
    void reqRcgLst(Task done = {});
    void showRcgTips(const std::string& text = {}, const std::string& description = {});
    void openRcgWaitingView();
    void openRcgView(std::string_view page = "rcg", std::optional<int> vipLevel = {});
    void openVipView() { openRcgView("vip"); }
    void openLvUpView();
    void openRmbRcgView();
    /// Logout.
    void reset();

    // ---- First recharge
    void c2sGetTotalRcg(Task done = {});
    void c2sGetAward(int tier, int day, Task done = {});
    /// Of one tier: the lowest reached day that is not claimed; 0 when none is, -1 when all three are.
    int getCanGetAwardDay(int tier) const;
    /// Over both tiers: the first day above 0; -1 when both are done, else 0.
    int getCanGetAwardDay() const;
    bool isFirstAwardGot(int tier, int day) const;
    /// 1 claimable, 2 waiting, 3 done.
    int getFirstAwardState(int tier) const;
    /// Whether the first-recharge system is open to the player.
    bool isOpenFrcgSys() const;
    /// Whether the first-recharge offer still runs for the player.
    bool isOpenFrcg() const;
    bool isOpenFrcg2() const { return isOpenFrcg(); }
    bool isCloseFirstRcg() const;
    void openFrcgView();
    void openFirstRcgView();
    int getRedNum() const;
    bool getFRcgRed() const { return firstRechargeRed_; }
    void setFRcgRed(bool red);

    // ---- Cards
    bool isBoughtMonthCard() const;
    bool isBoughtWeekCard() const;
    bool hasBought2Card() const;
    /// What draws cost with the month card.
    double getDiscount() const { return isBoughtMonthCard() ? kDrawMonthCardDiscount : 1; }
    /// How many more goods the month card brings.
    double getMult() const { return isBoughtMonthCard() ? ShopRow::kMonthCardMultiplier : 1; }
    bool getMonthCardRed() const;
    void setMonthCardRed();
    void openMonthWeekCard();
    /// Whether the card may be bought again now; otherwise says how long it must wait.
    bool canRenewCard(int productId) const;
    /// Days left of a card, rounded up.
    static int64_t daysLeft(const ProductState& card);

    // ---- VIP gifts
    void c2sGetGiftState(Task done = {});
    void c2sDrawGift(int vipLevel, Task done = {});
    /// The first of the levels 5 and 8 whose gift is not bought.
    std::optional<int> getGiftVipLv() const;
    /// Of the levels up to the player's, those whose gift is not bought.
    int getUnGotNum() const;
    /// The same levels, highest first.
    std::vector<int> getNotGotIds() const;
    bool getVipRed() const;
    void setVipRed();

    bool getTehuiRed() const { return tehuiRed_; }
    void setTehuiRed(bool red);
    bool getTiangouRed() const { return tiangouRed_; }
    void setTiangouRed(bool red);

private:
    void takeProducts(const s2c_recharge_list& record);
    void takeTotal(const s2c_recharge_total& record);
    void startPayment(int productId, bool showWaiting);

    RechargeDB db_;
    bool firstRechargeRed_ = true;
    bool tehuiRed_ = true;
    bool tiangouRed_ = true;
};
