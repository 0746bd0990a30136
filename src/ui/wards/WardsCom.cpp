/*
 * Opens the exchange and recruiting views and sends the matching requests. It keeps no state:
 * replies with code 0 run the caller's task, and both attendant views first pass through
 * `AttendantCom::checkAttendantSpine`, so they open from its callback.
 */
#include "ui/wards/WardsCom.h"

#include "Game.h"
#include "data/GameSystemCom.h"
#include "protocol/exchange.h"
#include "protocol/tavern.h"
#include "types/CommType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/CCComExchangeUI.h"
#include "ui/wards/TavernCom.h"
#include "ui/wards/exchangeUI.h"
#include "ui/wards/recruitSucceedUI.h"
#include "ui/wards/recruitUI.h"
#include "ui/wards/wardsSelectUI.h"

GAME_MODULE(WardsCom)

void WardsCom::openExchangeUI() {
    if (Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::TAVEN_EXCHANGE, true)) openView<exchangeUI>(this);
}

void WardsCom::openWardsSelectUI(LingbaoDirection direction) {
    openView<wardsSelectUI>(this, direction);
}

void WardsCom::reqToExchangeLB(int row, int64_t count) {
    request(cmd::ExchangeLingbao, {row, count});
}

void WardsCom::openComExchange(int tid, int64_t shortfall, const std::string& tips, Task exchanged) {
    openView<CCComExchangeUI>(tid, shortfall, tips, exchanged);
}

void WardsCom::reqToExchangeItem(const std::vector<ExchangeStep>& steps, Task exchanged) {
    // `exchanged` is captured by value because the reply comes after this method has returned;
    // with any other code it isn't run.
    request(cmd::ExchangeItems, {counted(steps)}, [exchanged](const CodeReply& reply) {
        if (reply.code == 0) exchanged();
    });
}

void WardsCom::reqToGetAtlasRewards(AtlasKind kind, int id, Task claimed) {
    request(cmd::AtlasClaim, {kind, id}, [=](const CodeReply& reply) {
        if (reply.code != 0) return;
        // Asked for only after a successful claim, since the claim's reply is read here for its
        // code alone.
        Game.tavernCom->reqTavernData();
        claimed();
    });
}

void WardsCom::openRecruitUI(int tid, RecruitMode mode, RecruitArgs args) {
    // The arguments are copied into the callback, which may run after this call has ended.
    AttendantCom::checkAttendantSpine(tid,
                                      {this, [this, tid, mode, args] { openView<recruitUI>(this, tid, mode, args); }});
}

void WardsCom::openRecruitSucceedUI(int tid, RecruitSucceedParams params, std::optional<AttendantData> data) {
    AttendantCom::checkAttendantSpine(
        tid, {this, [this, tid, params, data] {
                  // Placed in the scene at the `GetNewTips` order instead of going through
                  // `openView` like the recruit view.
                  make<recruitSucceedUI>(this, tid, params, data)->addToScene(UIZorder::GetNewTips);
              }});
}
