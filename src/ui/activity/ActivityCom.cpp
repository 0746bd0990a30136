#include "ui/activity/ActivityCom.h"

#include <algorithm>

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/StringTable.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/SignInView.h"
#include "ui/common/CCPreviewAward.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/recharge/RmbRcg.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"

GAME_MODULE(ActivityCom)

namespace {

/// The login days' content, whose claims carry the day.
constexpr int kLoginDaysContent = 8001;
/// The login-day sign's days.
constexpr int kSignInDays = 7;

}  // namespace

ActivityCom::ActivityCom() {
    registerNetHandler(cmd::ActivityInfo, [this](const s2c_activity_info& record) {
        if (record.code != 0) return;
        db_.setActLst(record.info);
        db_.setSignInRcd(record.sign);
        db_.setLoginCount(record.login);
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
        refreshView();
    });
    registerNetHandler(cmd::ActivityUpdate, [this](const s2c_activity_update& record) {
        if (record.code != 0) return;
        db_.updateActLst(record.info);
        Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Activity));
        Game.dispatchCustomEvent(GlobalEvent::ON_ACT_UPDATE, Value(HudTopic::Activity));
        refreshView();
        Game.notify(cmd::ActivityUpdate, record);
    });
}

void ActivityCom::openActView() {
    notYetBuiltOpener("ActivityCom::openActView");
}

void ActivityCom::openWelfareView() {
    notYetBuiltOpener("ActivityCom::openWelfareView");
}

void ActivityCom::openActById(int /*activityId*/) {
    notYetBuiltOpener("ActivityCom::openActById");
}

void ActivityCom::openLotteryView(std::optional<int> /*contentId*/) {
    notYetBuiltOpener("ActivityCom::openLotteryView");
}

void ActivityCom::openSignInView() {
    openView<SignInView>(this);
}

void ActivityCom::openRmbRcgView(std::optional<ActivityContent> offer) {
    openView<RmbRcg>(this, std::move(offer));
}

void ActivityCom::openNewGroupBuy() {
    notYetBuiltOpener("ActivityCom::openNewGroupBuy");
}

bool ActivityCom::isOpenAct(int /*activityId*/) const {
    notYetBuilt("ActivityCom::isOpenAct");
    return false;
}

bool ActivityCom::isAcContentOpen(int /*contentId*/) const {
    notYetBuilt("ActivityCom::isAcContentOpen");
    return false;
}

int64_t ActivityCom::getEndTime(int /*activityId*/) const {
    notYetBuilt("ActivityCom::getEndTime");
    return 0;
}

bool ActivityCom::hasTehui(int /*contentId*/) const {
    notYetBuilt("ActivityCom::hasTehui");
    return false;
}

bool ActivityCom::bShowSignInView() const {
    const std::vector<LoginDayRecord> days = db_.get7DayLst();
    return std::ranges::count(days, ActState::Finish, &LoginDayRecord::state) < kSignInDays;
}

std::optional<int> ActivityCom::getLotteryContenId() const {
    notYetBuilt("ActivityCom::getLotteryContenId");
    return {};
}

std::vector<ActivityContent> ActivityCom::getLvGiftLst() const {
    notYetBuilt("ActivityCom::getLvGiftLst");
    return {};
}

std::optional<ActivityContent> ActivityCom::getLvGiftData() const {
    notYetBuilt("ActivityCom::getLvGiftData");
    return {};
}

void ActivityCom::c2sGetReadList(Task done) {
    notYetBuilt("ActivityCom::c2sGetReadList");
    done();
}

void ActivityCom::c2sGetManaData(Task done) {
    notYetBuilt("ActivityCom::c2sGetManaData");
    done();
}

void ActivityCom::c2sGetJuData(Task done) {
    notYetBuilt("ActivityCom::c2sGetJuData");
    done();
}

void ActivityCom::c2sGetDailyJuData(Task done) {
    notYetBuilt("ActivityCom::c2sGetDailyJuData");
    done();
}

void ActivityCom::reqToGetInvestmentData(Task done) {
    notYetBuilt("ActivityCom::reqToGetInvestmentData");
    done();
}

void ActivityCom::refreshData() {
    notYetBuilt("ActivityCom::refreshData");
}

void ActivityCom::reset() {
    notYetBuilt("ActivityCom::reset");
}

int ActivityCom::getActRedNum() const {
    notYetBuilt("ActivityCom::getActRedNum");
    return 0;
}

int ActivityCom::getWelfareRedNum() const {
    notYetBuilt("ActivityCom::getWelfareRedNum");
    return 0;
}

int ActivityCom::get7CanSubmitNum() const {
    const std::vector<LoginDayRecord> days = db_.get7DayLst();
    return int(std::ranges::count(days, ActState::CanSubmit, &LoginDayRecord::state));
}

int ActivityCom::getGroupbuyRed() const {
    notYetBuilt("ActivityCom::getGroupbuyRed");
    return 0;
}

void ActivityCom::openRankComAwardPreView(int myRank, int awardType) {
    const auto group = RankCommonAwardTypeMap->find(awardType);
    openView<CCPreviewAward>(
        myRank, group == RankCommonAwardTypeMap->end() ? std::vector<RankCommonAwardRow>() : group->second);
}

void ActivityCom::c2sActivityExChange(int /*contentId*/, int64_t /*count*/) {
    notYetBuiltOpener("ActivityCom::c2sActivityExChange");
}

void ActivityCom::c2sGetReward(int contentId, Done done) {
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (content && Game.playerDB->getVip() < content->vip) {
        return Game.rcgCom->showRcgTips(stringCfgCom.contentfmt("vip_prvge_get", content->vip),
                                        stringCfgCom.content("vip_prvge_buy2"));
    }
    request(cmd::ActivityReward, {contentId, "", 0}, [this, done](const CodeReply& reply) {
        refreshView();
        done(reply.code);
    });
}

void ActivityCom::c2s_activity_info(Task done) {
    request(cmd::ActivityInfo, {0}, [done](const s2c_activity_info&) { done(); });
}

void ActivityCom::c2s_activity_infobyId(int activityId, Task done) {
    request(cmd::ActivityUpdate, {activityId}, [done](const s2c_activity_update&) { done(); });
}

void ActivityCom::c2sGetSignInReward(int day, Done done) {
    const ActivityContentRow* content = ActivityContentConfig.find(kLoginDaysContent);
    if (content && Game.playerDB->getVip() < content->vip) {
        Game.toolCom->openGainWayUI(AttrTriple(E_ROLE_ATTR_TYPE::PLAYER, E_ROLE_ATTR::VIP));
        return;
    }
    request(cmd::ActivityReward, {kLoginDaysContent, "", day}, [this, done](const CodeReply& reply) {
        refreshView();
        done(reply.code);
    });
}

bool ActivityCom::checkActCanBuy(int /*contentId*/) const {
    notYetBuilt("ActivityCom::checkActCanBuy");
    return false;
}

int64_t ActivityCom::getTotalStep(int contentId) const {
    const ActivityContentRow* row = ActivityContentConfig.find(contentId);
    return row && !row->value.empty() ? row->value.back() : 0;
}

void ActivityCom::updateActityItemDesBgStyle(Node& /*board*/, int /*contentId*/) const {
    notYetBuilt("ActivityCom::updateActityItemDesBgStyle");
}

void ActivityCom::updateActityItemGotoBtnStyle(Node& /*button*/, int /*contentId*/) const {
    notYetBuilt("ActivityCom::updateActityItemGotoBtnStyle");
}
