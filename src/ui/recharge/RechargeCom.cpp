/*
 * Holds the account's recharge records in db_ and derives from them which awards, cards and gifts
 * are open and which red marks show. Server messages are stored first and announced afterwards, so
 * views and listeners that read back find the new state. A purchase goes from reqRcg to
 * startPayment, and neither stores anything: product states change when takeProducts receives a
 * list. The red flags lie outside db_, which is why reset() sets them separately.
 */
#include "ui/recharge/RechargeCom.h"

#include <algorithm>
#include <climits>

#include "Game.h"
#include "config/RechargeAwardConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "data/LoginDB.h"
#include "engine/platform/Platform.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/recharge/CCRechargeWaiting.h"
#include "ui/recharge/FirstRcg3.h"
#include "ui/recharge/IosVerifyRechargeView.h"
#include "ui/recharge/LvUpView.h"
#include "ui/recharge/MonthWeekCard.h"
#include "ui/recharge/RcgTipsView.h"
#include "ui/recharge/RechargeView.h"
#include "ui/recharge/RmbRcg.h"
#include "ui/role/PlayerDB.h"
#include "util/common_util.h"
#include "util/operator_api.h"
#include "util/platform_util.h"
#include "util/sdk_util.h"

GAME_MODULE(RechargeCom)

namespace {

constexpr int64_t kDay = 86400;
// The last day a tier pays; getCanGetAwardDay uses it to tell a tier that must wait from a
// finished one.
constexpr int kAwardDays = 3;
constexpr const char* kVipRedRecord = "vipRedRecord";
constexpr const char* kMonthCardRecord = "monCardRed";
/// The VIP levels whose gift the first-recharge entry offers once the offer is over.
constexpr int kGiftLevels[] = {5, 8};

void notifyHud() {
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD);
}

// The time is the card's end in seconds, with -1 for no card; a card ending at this very moment no
// longer counts.
bool isActive(const ProductState& card) {
    return card.time != -1 && TimeUtil.getCurTimeStamp() < double(card.time);
}

}  // namespace

RechargeCom::RechargeCom() {
    registerNetHandler(cmd::RechargeList, [this](const s2c_recharge_list& record) { takeProducts(record); });
    // RechargeCom does nothing with this message itself; CCRechargeWaiting closes on the topic.
    registerNetHandler(cmd::RechargeDone, nullptr, true, true);
    registerNetHandler(cmd::VipGiftLog, [this](const s2c_vip_gift_log& record) {
        if (record.code != 0) return;
        db_.setGiftsBought(record.log);
        refreshView();
        // LvUpView registers this topic for its refresh, so the bought gifts must be stored before
        // it goes out.
        Game.notify(cmd::VipGiftLog, record);
    });
    registerNetHandler(cmd::RechargeTotal, [this](const s2c_recharge_total& record) { takeTotal(record); });
    registerNetHandler(cmd::RechargeSwitch, [this](const s2c_recharge_switch& record) {
        // Only 1 switches a function on; any other value switches it off.
        db_.setDhEnabled(record.is_open_exchge == 1);
        db_.setRcgEnabled(record.is_open_rarge == 1);
        Game.dispatchCustomEvent(GlobalEvent::ON_FUNC_STATE_CHANGE);
    });
}

const ConfigTable<RechargeRow>& RechargeCom::getRechargeConfig() const {
    return Game.loginDB->isVerifying() ? IosVerifyRechargeConfig : RechargeConfig;
}

void RechargeCom::takeProducts(const s2c_recharge_list& record) {
    if (record.code != 0) return;
    db_.setRcgLst(record.info);
    db_.setRcged(record.recharged);
    // MonthWeekCard reads the product states as soon as this event arrives, so both setters come
    // before it.
    Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
    refreshView();
}

void RechargeCom::takeTotal(const s2c_recharge_total& record) {
    if (record.code != 0) return;
    db_.setTotalRcg(record.accu_num);
    db_.setTiers(record.r_accu_info);
    Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
    refreshView();
}

// ---- Products and purchases

void RechargeCom::reqRcg(int productId, bool showWaiting) {
    // The type is read from the normal table in review mode too; the two agree on the cards and diamonds.
    const RechargeRow* product = RechargeConfig.find(productId);
    // Types up to the week card are paid at once. Any other type, and an id without a row, is
    // first checked with the server.
    if (product && product->type <= RechargeRow::kWeekCard) return startPayment(productId, showWaiting);
    request(cmd::RechargeCheck, {1, productId}, [this, productId, showWaiting](const s2c_recharge_check& reply) {
        if (reply.code != 0) return;
        // A recharge_time still ahead blocks the purchase and the tip tells how long; a past time
        // or 0 lets the payment start.
        const double left = double(reply.recharge_time) - TimeUtil.getCurTimeStamp();
        if (left > 0) return Game.tipMsg(stringCfgCom.contentfmt("recharge_tips1", TimeEx::getDescTime(left)));
        startPayment(productId, showWaiting);
    });
}

// The overlay opens before the payment is handed over. Desktop takes the test route; elsewhere,
// without a third-party SDK, no payment is started.
void RechargeCom::startPayment(int productId, bool showWaiting) {
    const Platform& device = platform();
    if (device.isIos() && showWaiting) openRcgWaitingView();
    if (device.isDesktop()) return platform_util::rcgTest(productId);
    if (sdk_util::isThirdSDK()) sdk_util::recharge(productId);
}

void RechargeCom::reqRcgLst(Task done) {
    // The reply's code is not looked at, so done also runs after a refusal; storing the list is
    // the work of takeProducts.
    request(cmd::RechargeList, {0}, [done](const s2c_recharge_list&) { done(); });
}

void RechargeCom::showRcgTips(const std::string& text, const std::string& description) {
    openView<RcgTipsView>(this, text, description);
}

void RechargeCom::openRcgWaitingView() {
    openView<CCRechargeWaiting>(this);
}

void RechargeCom::openRcgView(std::string_view page, std::optional<int> vipLevel) {
    if (!settings().SHOW_RCG) return Game.tipMsg("暂未开放充值功能");
    // The view does not wait for these two requests: it opens with the records already stored, and
    // the replies update them later.
    reqRcgLst();
    c2sGetGiftState();
    if (Game.loginDB->isVerifying()) {
        openView<IosVerifyRechargeView>(this, std::string(page), vipLevel);
    } else {
        openView<RechargeView>(this, std::string(page), vipLevel);
    }
}

void RechargeCom::openLvUpView() {
    if (settings().SHOW_RCG) openView<LvUpView>(this);
}

void RechargeCom::openRmbRcgView() {
    openView<RmbRcg>(this, std::nullopt);
}

void RechargeCom::reset() {
    firstRechargeRed_ = tehuiRed_ = tiangouRed_ = true;
    // The next login tells the next account's own; until then nothing of this one's shows.
    db_ = RechargeDB();
}

// ---- First recharge

void RechargeCom::c2sGetTotalRcg(Task done) {
    request(cmd::RechargeTotal, {0}, [this, done](const s2c_recharge_total& reply) {
        if (reply.code != 0) return;
        const RechargeAwardRow* first = RechargeAwardConfig.find(1);
        // The mark is on while the total is below tier 1's minimum: with a min_count of 60, a
        // total of 0 turns it on and 60 turns it off. Without a row for tier 1 it goes off.
        setFRcgRed(first && reply.accu_num < first->min_count);
        done();
    });
}

void RechargeCom::c2sGetAward(int tier, int day, Task done) {
    request(cmd::RechargeAward, {tier, day}, [this, done](const s2c_recharge_award& reply) {
        if (reply.code != 0) return;
        // The reply's tiers are in place before done and the listeners run, so they see the day as
        // claimed. On a refusal none of them is called.
        db_.setTiers(reply.r_accu_info);
        done();
        Game.notify(cmd::RechargeAward, reply);
        Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
        notifyHud();
    });
}

// Gives the earliest reached day not yet claimed, 0 when there is nothing to claim for now, or -1
// when all days are taken. With day 2 and {1} claimed it gives 2, with {1, 2} it gives 0, and with
// day 3 and {1, 2, 3} it gives -1.
int RechargeCom::getCanGetAwardDay(int tier) const {
    const FirstRechargeTier record = db_.getTier(tier);
    if (record.day <= 0) return 0;
    for (int day = 1; day <= record.day; ++day) {
        if (std::ranges::find(record.accu_award, day) == record.accu_award.end()) return day;
    }
    return record.day < kAwardDays ? 0 : -1;
}

// The first tier with an open day decides, and the result does not say which tier that was. It is
// -1 only if every tier is finished; one unreached tier makes it 0.
int RechargeCom::getCanGetAwardDay() const {
    bool allDone = true;
    for (const int tier : RechargeAwardConfig.getIds()) {
        const int day = getCanGetAwardDay(tier);
        if (day > 0) return day;
        allDone = allDone && day == -1;
    }
    return allDone ? -1 : 0;
}

bool RechargeCom::isFirstAwardGot(int tier, int day) const {
    const FirstRechargeTier record = db_.getTier(tier);
    return record.day > 0 && std::ranges::find(record.accu_award, day) != record.accu_award.end();
}

// Gives 1 for a day to claim, 2 for waiting on a later day and 3 for a finished tier. An unreached
// tier, with day 0, also gives 2.
int RechargeCom::getFirstAwardState(int tier) const {
    const int day = getCanGetAwardDay(tier);
    if (day > 0) return 1;
    const int reached = db_.getTier(tier).day;
    return day == 0 && reached >= 0 && reached <= 2 ? 2 : 3;
}

bool RechargeCom::isOpenFrcgSys() const {
    return Game.gameSystemCom->isOpenBySystemId(toInt(E_SYSTEM_TYPE::FIRST_CHARGE));
}

bool RechargeCom::isOpenFrcg() const {
    if (!isOpenFrcgSys()) return false;
    // The offer ends only when both hold: something has been paid and every tier is finished.
    return !(db_.getTotalRcg() > 0 && getCanGetAwardDay() == -1);
}

bool RechargeCom::isCloseFirstRcg() const {
    return !isOpenFrcg() && !getGiftVipLv();
}

void RechargeCom::openFrcgView() {
    if (isOpenFrcg()) return openFirstRcgView();
    // With the offer over, the VIP page opens at the first unbought gift of kGiftLevels, or with
    // no level if both are bought.
    openRcgView("vip", getGiftVipLv());
}

void RechargeCom::openFirstRcgView() {
    if (!isOpenFrcg()) return Game.tipMsg("已经完成过首充");
    setFRcgRed(false);
    Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
    openView<FirstRcg3>(this);
}

int RechargeCom::getRedNum() const {
    // Summed in 64 bits and capped at the end, because the day numbers come from the server and
    // their sum might not fit an int.
    int64_t count = firstRechargeRed_ ? 1 : 0;
    for (const int tier : RechargeAwardConfig.getIds()) {
        const FirstRechargeTier record = db_.getTier(tier);
        count += common_util::missingDays(record.day, record.accu_award);
    }
    return int(std::min<int64_t>(count, INT_MAX));
}

void RechargeCom::setFRcgRed(bool red) {
    firstRechargeRed_ = red;
    notifyHud();
}

// ---- Cards

bool RechargeCom::isBoughtMonthCard() const {
    return isActive(db_.getDataByType(RechargeRow::kMonthCard));
}

bool RechargeCom::isBoughtWeekCard() const {
    return isActive(db_.getDataByType(RechargeRow::kWeekCard));
}

// Unlike the two checks above, this counts cards that have run out: any time but -1 will do.
bool RechargeCom::hasBought2Card() const {
    return db_.getDataByType(RechargeRow::kMonthCard).time != -1 &&
           db_.getDataByType(RechargeRow::kWeekCard).time != -1;
}

bool RechargeCom::getMonthCardRed() const {
    return Game.localDB->isResetDailyRecord(kMonthCardRecord) && !(isBoughtMonthCard() && isBoughtWeekCard());
}

void RechargeCom::setMonthCardRed() {
    Game.localDB->setDailyRecord(kMonthCardRecord);
    notifyHud();
}

void RechargeCom::openMonthWeekCard() {
    openView<MonthWeekCard>(this);
}

int64_t RechargeCom::daysLeft(const ProductState& card) {
    const double left = double(card.time) - TimeUtil.getCurTimeStamp();
    // Rounds up, so one second left is still 1 day and 86401 seconds are 2; 0 means the card is
    // over.
    return left <= 0 ? 0 : int64_t(std::ceil(left / kDay));
}

// Not a pure check: a refusal also shows the player a tip. A product without a row, or a card not
// held, may always be bought.
bool RechargeCom::canRenewCard(int productId) const {
    const RechargeRow* product = RechargeConfig.find(productId);
    if (!product) return true;
    const ProductState card = db_.getDataByType(product->type);
    if (card.time == -1) return true;
    const int window = productId == kWeekCardProduct ? 2 : 5;
    // A month card with exactly 432000 seconds left passes; with 432001 it is refused and the tip
    // names 5 days.
    if (double(card.time) - TimeUtil.getCurTimeStamp() <= double(window * kDay)) return true;
    Game.tipMsg(stringCfgCom.contentfmt("remain_day_buy", window));
    return false;
}

// ---- VIP gifts

void RechargeCom::c2sGetGiftState(Task done) {
    request(cmd::VipGiftLog, {0}, [this, done](const s2c_vip_gift_log& reply) {
        if (reply.code != 0) return;
        db_.setGiftsBought(reply.log);
        done();
    });
}

void RechargeCom::c2sDrawGift(int vipLevel, Task done) {
    request(cmd::VipGiftBuy, {vipLevel}, [this, vipLevel, done](const s2c_vip_award& reply) {
        if (reply.code == 0) {
            // Marked locally from the level asked for, before the views redraw, so the gift no
            // longer counts as open.
            db_.addGiftBought(vipLevel);
            refreshView();
            Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
            notifyHud();
        }
        // Sent after a refusal as well, as is done, so listeners have to look at the reply's code.
        Game.notify(cmd::VipGiftBuy, reply);
        done();
    });
}

// Takes the lower level first and does not compare it with the player's own VIP level.
std::optional<int> RechargeCom::getGiftVipLv() const {
    for (const int level : kGiftLevels) {
        if (!db_.isGiftBought(level)) return level;
    }
    return {};
}

int RechargeCom::getUnGotNum() const {
    int count = 0;
    // Level 0 has a gift too: at VIP 3 with nothing bought the count is 4.
    for (int level = Game.playerDB->getVip(); level >= 0; --level) count += db_.isGiftBought(level) ? 0 : 1;
    return count;
}

// The order from high to low matters, as LvUpView takes the front as the highest gift.
std::vector<int> RechargeCom::getNotGotIds() const {
    std::vector<int> levels;
    for (int level = Game.playerDB->getVip(); level >= 0; --level) {
        if (!db_.isGiftBought(level)) levels.push_back(level);
    }
    return levels;
}

bool RechargeCom::getVipRed() const {
    return Game.localDB->isResetDailyRecord(kVipRedRecord);
}

void RechargeCom::setVipRed() {
    // Written before the HUD is told, so that a listener asking getVipRed meets the new record.
    Game.localDB->setDailyRecord(kVipRedRecord);
    notifyHud();
}

void RechargeCom::setTehuiRed(bool /*red*/) {
    tehuiRed_ = false;
    notifyHud();
}

void RechargeCom::setTiangouRed(bool red) {
    tiangouRed_ = red;
    notifyHud();
}
