#pragma once

#include "config/RechargeConfig.h"
#include "lib/BaseCom.h"
#include "ui/recharge/RechargeDB.h"

/// Purchases, VIP levels and cards.
class RechargeCom : public BaseCom {
public:
    void preload() override;
    RechargeDB& getDB() { return db_; }

    /// The table of the products on sale.
    const ConfigTable<RechargeRow>& getRechargeConfig() const;
    void showRcgTips(const std::string& text = {}, const std::string& description = {});
    void openRcgView(std::string_view page = "rcg", std::optional<int> vipLevel = {});
    void openFrcgView();
    void openMonthWeekCard();
    bool isOpenFrcg() const;
    /// Whether the first-recharge offer still runs for the player.
    bool isOpenFrcg2() const;
    void openFirstRcgView();
    bool isBoughtMonthCard() const;
    std::optional<int> getGiftVipLv() const;
    void reqRcg(int productId, bool showWaiting = true);
    void c2sGetTotalRcg(Task done = {});
    void reqRcgLst(Task done = {});
    void c2sGetGiftState(Task done = {});
    void reset();
    int getUnGotNum() const;
    bool getVipRed() const;
    int getRedNum() const;
    bool getFRcgRed() const;
    bool getMonthCardRed() const;
    void openLvUpView();

private:
    RechargeDB db_;
};
