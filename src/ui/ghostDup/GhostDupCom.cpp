/*
 * Sends the tower's requests, passes replies on and opens its views. Run data and lists are stored
 * in ghostDupDB, and the views read them from there; draw and award replies go straight to the
 * caller's callback. Opening a view usually means requesting fresh data first and constructing the
 * view in the callback. Most requests run their callback only when the reply code is 0, so a
 * refused request leaves the caller without a call.
 */
#include "ui/ghostDup/GhostDupCom.h"

#include "Game.h"
#include "data/GameSystemCom.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/UIManager.h"
#include "ui/ghostDup/GhostAttendantUI.h"
#include "ui/ghostDup/GhostDrawUI.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/ghostDup/GhostDupDetailUI.h"
#include "ui/ghostDup/GhostDupUI.h"
#include "ui/ghostDup/GhostFirstPassAwardUI.h"
#include "ui/ghostDup/GhostGetAttendantUI.h"
#include "ui/ghostDup/GhostSettleAccounts.h"

GAME_MODULE(GhostDupCom)

GhostDupCom::GhostDupCom() {
    registerNetHandler(cmd::GhostDupData, &GhostDupCom::onGhostDupData);
}

void GhostDupCom::onGhostDupData(const s2c_ghost_dup_data& record) {
    // The data is stored before anyone is notified, so listeners that read ghostDupDB see the new
    // state.
    Game.ghostDupDB->onProtocol(cmd::GhostDupData, record);
    Game.notify(cmd::GhostDupData, record);
    Game.dispatchCustomEvent(GlobalEvent::ghost_dup_update);
}

// ---- Requests

void GhostDupCom::reqToGetGhostDupData(Task done) {
    // The callback gets no reply data; callers read the state from ghostDupDB, as openGhostDup()
    // does.
    request(cmd::GhostDupData, {0}, [done](const s2c_ghost_dup_data&) { done(); });
}

void GhostDupCom::reqToGhostDupRelive(Task done) {
    request(cmd::GhostDupRelive, {0}, [done](const CodeReply& reply) {
        if (reply.code != 0) return;
        done();
        Game.notify(cmd::GhostDupRelive, reply);
    });
}

void GhostDupCom::reqToGetGhostDupBattle(bool skip, int floor, Task done) {
    request(cmd::GhostDupBattle, {skip ? 0 : 1, floor}, [this, skip, done](const s2c_ghost_dup_battle& reply) {
        // Stored before the battle step, so the result is in place when done runs.
        Game.ghostDupDB->setBattleResult(reply.res);
        Game.battleCom->checkSkipBattle(skip, done, cmd::GhostDupBattle);
    });
}

void GhostDupCom::reqToGetGhostDupBoxAward(GhostAwardsDone done) {
    // Refreshes the run data first, so the state check below judges the server's current state and
    // not an older copy. If no box can be claimed, done is not called.
    reqToGetGhostDupData({this, [this, done] {
                              // Two claims started close together send one request.
                              if (m_22113_send) return;
                              if (Game.ghostDupDB->getCurGhostState() != E_GHOST_DUP_STATE::CAN_GET_BOX_AWARD) return;
                              m_22113_send = true;
                              request(cmd::GhostDupBox, {0},
                                      [this, done](const s2c_ghost_dup_awards& reply) {
                                          // Lowered before done runs and whatever the code, so a
                                          // refused claim can be tried again.
                                          m_22113_send = false;
                                          if (reply.code == 0) done(reply.award_list);
                                      },
                                      {this, [this] { m_22113_send = false; }});
                          }});
}

// Kind 0 fetches the current draw when the view opens, 1 buys a preview and 2 buys a change of
// cards.
void GhostDupCom::reqToGetGhostDupDrawData(int kind, GhostDrawDone done) {
    request(cmd::GhostDupDrawData, {kind}, [done](const s2c_ghost_dup_draw& reply) {
        if (reply.code == 0) done(reply);
    });
}

void GhostDupCom::reqToGhostDupDraw(int card, GhostDrawDone done) {
    request(cmd::GhostDupDraw, {card}, [done](const s2c_ghost_dup_draw& reply) {
        if (reply.code == 0) done(reply);
    });
}

void GhostDupCom::reqToGhostDupList(Task done) {
    request(cmd::GhostDupList, {0}, [done](const s2c_ghost_dup_list& reply) {
        // The list must be stored before done, because GhostAttendantUI reads its pools while it
        // is being constructed.
        Game.ghostDupDB->onProtocol(cmd::GhostDupList, reply);
        done();
    });
}

void GhostDupCom::reqToGetFirstPassAward(int floor, GhostAwardsDone done) {
    request(cmd::GhostDupFirstPass, {floor}, [done](const s2c_ghost_dup_awards& reply) {
        if (reply.code == 0) done(reply.award_list);
    });
}

void GhostDupCom::reqToReset() {
    request(cmd::GhostDupReset, {0}, [this](const s2c_ghost_dup_reset& reply) {
        if (reply.code != 0) return;
        // The settlement view opens before the notification, on which an open GhostDrawUI destroys
        // itself.
        openGhostSettleAccounts(reply.rank);
        Game.notify(cmd::GhostDupReset, reply);
    });
}

void GhostDupCom::reqToGetStart(Task done) {
    request(cmd::GhostDupStart, {0}, [done](const CodeReply& reply) {
        if (reply.code == 0) done();
    });
}

void GhostDupCom::reqGhostDupDeploy(const std::vector<int>& attIds, const std::vector<int64_t>& talismanIds,
                                    Task done) {
    // The first talisman goes on its own, the others after it.
    const std::vector<int64_t> first(talismanIds.begin(),
                                     talismanIds.begin() + std::min<size_t>(1, talismanIds.size()));
    const std::vector<int64_t> others(talismanIds.begin() + std::ssize(first), talismanIds.end());
    request(cmd::GhostDupDeploy, {counted(attIds), counted(first), counted(others)}, [done](const CodeReply& reply) {
        if (reply.code == 0) done();
    });
}

// ---- Views

void GhostDupCom::openGhostDup() {
    Game.gameSystemCom->checkSystemOpenAndTips(
        E_SYSTEM_TYPE::GHOST_DUP, {this, [this] {
                                       reqToGetGhostDupData({this, [this] {
                                                                 // An id of 0 leads to GhostDupUI, any other to the
                                                                 // detail view.
                                                                 if (Game.ghostDupDB->getOriGhostDupID() == 0)
                                                                     return openGhostDupUI();
                                                                 openGhostDupDetailUI();
                                                             }});
                                   }});
}

void GhostDupCom::openGhostDupUI() {
    // This view and the detail view replace each other: each opener first destroys the other one
    // if it is there.
    if (UIer* floorView = Game.uiManager->getLayer<GhostDupDetailUI>()) floorView->destroy();
    openView<GhostDupUI>(this);
}

void GhostDupCom::openGhostDupDetailUI() {
    if (UIer* before = Game.uiManager->getLayer<GhostDupUI>()) before->destroy();
    openView<GhostDupDetailUI>(this);
}

void GhostDupCom::openGhostDupFirstPassAwardUI() {
    reqToGetGhostDupData({this, [this] { openView<GhostFirstPassAwardUI>(this); }});
}

void GhostDupCom::openGhostDrawUI() {
    // Judged by the state already stored, without a refresh; in any other state the call returns
    // silently.
    if (Game.ghostDupDB->getCurGhostState() != E_GHOST_DUP_STATE::CAN_DRAW_CARD) return;
    reqToGetGhostDupDrawData(0,
                             {this, [this](const s2c_ghost_dup_draw& record) { openView<GhostDrawUI>(this, record); }});
}

void GhostDupCom::openGhostGetAttendantUI() {
    reqToGhostDupList({this, [this] { openView<GhostGetAttendantUI>(this); }});
}

void GhostDupCom::openGhostAttendantUI() {
    reqToGhostDupList({this, [this] { openView<GhostAttendantUI>(this); }});
}

void GhostDupCom::openGhostSettleAccounts(int rank) {
    // Keeps a second call from stacking another settlement view on the open one; the rank of that
    // call is dropped.
    if (Game.uiManager->isOpen("GhostSettleAccounts")) return;
    openView<GhostSettleAccounts>(this, rank);
}
