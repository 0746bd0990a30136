/*
 * Keeps the last reported state of the debate challenge and turns calls into server requests. The
 * handler from the constructor passes accepted records to store(), which sets the run's fields,
 * while the opponent comes from a request of its own. Replies are announced through Game.notify
 * before the caller's completion runs, so listeners act first.
 */
#include "ui/lingshan/LingShanCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "protocol/result_code.h"
#include "types/SystemFuncType.h"
#include "ui/lingshan/CCLingShanUI.h"

GAME_MODULE(LingShanCom)

LingShanCom::LingShanCom() {
    registerNetHandler(cmd::LingShanInfo, [this](const s2c_ling_shan_info& record) {
        // A record with another code is dropped whole and nobody is notified, so the previous
        // state stays in force.
        if (record.code != ResultCode::Ok) return;
        store(record);
        Game.notify(cmd::LingShanInfo);
    });
}

void LingShanCom::resetData() {
    leftTime_ = 0;
    state_ = E_LING_SHAN_STATE::Invalid;
    batRes_ = 1;
    round_ = {};
    opponent_.reset();
    maxRound_ = 0;
}

void LingShanCom::store(const s2c_ling_shan_info& record) {
    leftTime_ = record.left_time;
    const int state = record.state;
    // The range is checked before the cast: 0 to 3 become states, while a 4 becomes Invalid, which
    // also clears the red number.
    state_ = state >= int(E_LING_SHAN_STATE::NotStarted) && state <= int(E_LING_SHAN_STATE::Done)
                 ? E_LING_SHAN_STATE(state)
                 : E_LING_SHAN_STATE::Invalid;
    batRes_ = record.bat_res;
    // Without battle info the round falls back to its defaults, so an old round never lingers.
    round_ = record.battle_info.empty() ? rec_ling_shan_round{} : record.battle_info.front();
    maxRound_ = record.max_round;
}

void LingShanCom::reqInitInfo(Task done) {
    // The record is ignored here because storing it is the handler's work; `done` counts on that
    // having happened.
    request(cmd::LingShanInfo, {0}, [=](const s2c_ling_shan_info&) { done(); });
}

void LingShanCom::reqBattle(bool skip, Done done) {
    // The flag is inverted on the wire: skipping sends 0, watching sends 1.
    request(cmd::LingShanBattle, {skip ? 0 : 1}, [=](const CodeReply& reply) {
        Game.notify(cmd::LingShanBattle, EventData(reply));
        done(reply.code);
    });
}

void LingShanCom::reqGainAward(Done done) {
    request(cmd::LingShanAward, {0}, [=](const CodeReply& reply) {
        Game.notify(cmd::LingShanAward, EventData(reply));
        done(reply.code);
    });
}

void LingShanCom::reqOtherInfo(int64_t playerId, Task done) {
    request(cmd::LingShanOther, {playerId}, [this, done](const s2c_ling_shan_other& reply) {
        // A failed reply keeps the opponent fetched before, yet listeners and `done` still run, so
        // neither is a sign of success.
        if (reply.code == ResultCode::Ok) opponent_ = reply.opp_bat_info;
        Game.notify(cmd::LingShanOther);
        done();
    });
}

void LingShanCom::reqQuit(Callback<void(const s2c_ling_shan_quit&)> done) {
    switch (state_) {
        // The refused states return without calling `done`; a caller must not wait for it.
        case E_LING_SHAN_STATE::UngetTreasure: return Game.tipMsg(stringCfgCom.content("ling_shan_tips1"));
        case E_LING_SHAN_STATE::NotStarted: return Game.tipMsg(stringCfgCom.content("ling_shan_tips3"));
        case E_LING_SHAN_STATE::Invalid: return;
        case E_LING_SHAN_STATE::Fighting:
        case E_LING_SHAN_STATE::Done: break;
    }
    request(cmd::LingShanQuit, {0}, [=](const s2c_ling_shan_quit& reply) {
        Game.notify(cmd::LingShanQuit, EventData(reply));
        done(reply);
    });
}

void LingShanCom::reqBattleFlag(Task done) {
    request(cmd::LingShanFlag, {0}, [this, done](const s2c_ling_shan_flag& reply) {
        if (reply.code == ResultCode::Ok) batRes_ = reply.bat_res;
        Game.notify(cmd::LingShanFlag);
        done();
    });
}

int64_t LingShanCom::GetRedNum() const {
    if (state_ == E_LING_SHAN_STATE::Invalid) return 0;
    if (!Game.gameSystemCom->isOpenBySystemId(int(E_SYSTEM_TYPE::LING_SHAN))) return 0;
    // With 2 attempts left, this gives 2 before a run and 3 during one.
    return int64_t(leftTime_) + (state_ != E_LING_SHAN_STATE::NotStarted ? 1 : 0);
}

bool LingShanCom::isCanSkip() const {
    return debateRoundReached(maxRound_, round_.battle_round);
}

void LingShanCom::openLingShanUI() {
    Game.gameSystemCom->checkSystemOpenAndTips(
        E_SYSTEM_TYPE::LING_SHAN,
        {this, [this] {
             reqInitInfo({this, [this] {
                              if (state_ == E_LING_SHAN_STATE::Invalid)
                                  return Game.tipMsg(stringCfgCom.content("common_sys_not_opend"));
                              openView<CCLingShanUI>(this);
                          }});
         }});
}
