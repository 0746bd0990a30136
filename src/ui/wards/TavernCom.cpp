/*
 * Sends the tavern's requests, passes the server's data on to TavernDB and opens the tavern and
 * result views. A successful draw is announced through Game.notify, so views need not be known
 * here. The draw locks are kept apart from the requests: reqToLotteryDraw does not consult them,
 * so a caller has to ask isDrawLocked and set lockDraw itself.
 */
#include "ui/wards/TavernCom.h"

#include "Game.h"
#include "data/GameCom.h"
#include "lib/TimeEx.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/SharedViewParams.h"
#include "ui/common/UIManager.h"
#include "ui/wards/DivtGetRewardsUI.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/TavernUI.h"

GAME_MODULE(TavernCom)

namespace {

constexpr double kDrawLockSeconds = 1;
/// The result's title sits so far below the frame's anchor.
constexpr double kResultTitleDrop = -28;

}  // namespace

TavernCom::TavernCom() {
    const auto onData = [](const s2c_tavern_data& data) { Game.tavernDB->initTavernData(data); };
    registerNetHandler(cmd::TavernData, onData, true, true);
    registerNetHandler(cmd::AtlasPush, [](const s2c_atlas_update& update) { Game.tavernDB->updateAtlas(update); });
}

void TavernCom::clear() {
    drawLocks_.clear();
}

void TavernCom::reqTavernData(Task arrived) {
    request(cmd::TavernData, {0}, arrived);
}

void TavernCom::reqToLotteryDraw(int pool, int count, Callback<void(const s2c_lottery_draw&)> done) {
    const DrawKind kind = count > 1 ? DrawKind::Five : DrawKind::Single;
    // The server gets the kind, not the count, so 5 and any other count above 1 make the same
    // request.
    request(cmd::LotteryDraw, {pool, kind}, [this, kind, done](s2c_lottery_draw reply) {
        // The kind is written into the reply because DivtGetRewardsUI reads it to label, price and
        // repeat the draw.
        reply.draw_type = kind;
        if (reply.code == 0) {
            // The new data are requested but not awaited, so listeners of the notification may
            // still find the old counters in TavernDB.
            reqTavernData();
            Game.notify(cmd::LotteryDraw, reply);
        }
        done(reply);
    });
}

void TavernCom::reqToExchangeChip(int attendantTid, int64_t count, Task done) {
    request(cmd::ExchangeChip, {attendantTid, count}, [done](const CodeReply&) { done(); });
}

void TavernCom::openTavernUI(int page) {
    Game.attendantCom->reqAttendantsList();
    // A view that is already open stays as it is and `page` is then ignored; the data are
    // requested either way.
    if (!Game.uiManager->isOpen<TavernUI>()) openView<TavernUI>(this, page);
    reqTavernData();
}

void TavernCom::openDivtGetRewardsUI(const s2c_lottery_draw& draw) {
    // The content is built first, because its height depends on the number of rewards and the
    // frame needs it.
    const auto content = make<DivtGetRewardsUI>(draw);
    Game.tinyCom->openComAwardContent({.bPosAtCent = true,
                                       .closeOnClickAnywhere = true,
                                       .hasCloseBtn = false,
                                       .sAnimaFileName = "dh_break_through",
                                       .sAnimaName = "animation2",
                                       .nAnimaPosY = kResultTitleDrop,
                                       .nContenHight = content->getContentHeight()},
                                      content);
}

bool TavernCom::isDrawLocked(int pool, int count) const {
    // Pool and count form the key together, so a locked single draw leaves the five-draw of the
    // same pool free.
    const auto lock = drawLocks_.find({pool, count});
    return lock != drawLocks_.end() && TimeUtil.getCurTimeStamp() < lock->second;
}

void TavernCom::lockDraw(int pool, int count) {
    drawLocks_[{pool, count}] = TimeUtil.getCurTimeStamp() + kDrawLockSeconds;
}
