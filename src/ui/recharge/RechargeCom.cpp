#include "ui/recharge/RechargeCom.h"
#include "Game.h"
#include "data/LoginDB.h"

GAME_MODULE(RechargeCom)

const ConfigTable<RechargeRow>& RechargeCom::getRechargeConfig() const {
    return Game.loginDB->isVerifying() ? IosVerifyRechargeConfig : RechargeConfig;
}

void RechargeCom::showRcgTips(const std::string& /*text*/, const std::string& /*description*/) {
    notYetBuiltOpener("RechargeCom::showRcgTips");
}

void RechargeCom::preload() {
    notYetBuilt("RechargeCom::preload");
}

void RechargeCom::openRcgView(std::string_view /*page*/, std::optional<int> /*vipLevel*/) {
    notYetBuiltOpener("RechargeCom::openRcgView");
}

void RechargeCom::openFrcgView() {
    notYetBuiltOpener("RechargeCom::openFrcgView");
}

void RechargeCom::openMonthWeekCard() {
    notYetBuiltOpener("RechargeCom::openMonthWeekCard");
}

bool RechargeCom::isOpenFrcg() const {
    notYetBuilt("RechargeCom::isOpenFrcg");
    return false;
}

std::optional<int> RechargeCom::getGiftVipLv() const {
    notYetBuilt("RechargeCom::getGiftVipLv");
    return {};
}

void RechargeCom::reqRcg(int /*productId*/, bool /*showWaiting*/) {
    notYetBuiltOpener("RechargeCom::reqRcg");
}

void RechargeCom::c2sGetTotalRcg(Task done) {
    notYetBuilt("RechargeCom::c2sGetTotalRcg");
    done();
}

void RechargeCom::reqRcgLst(Task done) {
    notYetBuilt("RechargeCom::reqRcgLst");
    done();
}

void RechargeCom::c2sGetGiftState(Task done) {
    notYetBuilt("RechargeCom::c2sGetGiftState");
    done();
}

void RechargeCom::reset() {
    notYetBuilt("RechargeCom::reset");
}

int RechargeCom::getUnGotNum() const {
    notYetBuilt("RechargeCom::getUnGotNum");
    return 0;
}

bool RechargeCom::getVipRed() const {
    notYetBuilt("RechargeCom::getVipRed");
    return false;
}

int RechargeCom::getRedNum() const {
    notYetBuilt("RechargeCom::getRedNum");
    return 0;
}

bool RechargeCom::getFRcgRed() const {
    notYetBuilt("RechargeCom::getFRcgRed");
    return false;
}

bool RechargeCom::getMonthCardRed() const {
    notYetBuilt("RechargeCom::getMonthCardRed");
    return false;
}

void RechargeCom::openLvUpView() {
    notYetBuilt("RechargeCom::openLvUpView");
}

bool RechargeCom::isOpenFrcg2() const {
    notYetBuilt("RechargeCom::isOpenFrcg2");
    return false;
}

void RechargeCom::openFirstRcgView() {
    notYetBuiltOpener("RechargeCom::openFirstRcgView");
}

bool RechargeCom::isBoughtMonthCard() const {
    notYetBuilt("RechargeCom::isBoughtMonthCard");
    return false;
}
