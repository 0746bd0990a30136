// Every world-map request of the player, and what their replies change beyond the pushes they share.
#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "types/GlobalEvent.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

// This parameter holds a building type and then a level; checkPrivateBeAckBegin compares its two
// arguments with them in that order.
constexpr int kPrivateAttackStartParam = 236;
constexpr int kPrivateAttackEndParam = 237;

}  // namespace

// ---- Troops, castle and garrisons

void SlgBaseCom::reqParams() {
    request(cmd::WorldParams, {0});
}

void SlgBaseCom::reqMyMapInfo(Task done) {
    request(cmd::SlgMyMapInfo, {0}, [done](const s2c_slg_my_map_info&) { done(); });
}

void SlgBaseCom::reqWar(int key, int team, Callback<void(const CodeReply&)> done) {
    request(cmd::SlgWar, {key, team}, [done](const CodeReply& reply) { done(reply); });
}

// A refusal ends silently: done runs for code 0 alone, so a caller must not rely on it to clear a
// waiting state. Gold spent is reported before done, and a free speed-up shows no tip.
void SlgBaseCom::reqWarSpeedUp(int team, Task done) {
    request(cmd::SlgWarSpeedUp, {team}, [done](const s2c_slg_war_cost& reply) {
        if (reply.code != 0) return;
        if (reply.used_gold > 0) Game.tipMsg(stringCfgCom.contentfmt("slg_team_tips_6", reply.used_gold));
        done();
    });
}

void SlgBaseCom::reqWarBackNow(int team, Task done) {
    request(cmd::SlgWarBackNow, {team}, [done](const s2c_slg_war_cost& reply) {
        if (reply.code != 0) return;
        if (reply.used_gold > 0) Game.tipMsg(stringCfgCom.contentfmt("slg_team_tips_6", reply.used_gold));
        done();
    });
}

void SlgBaseCom::reqHelpLeague(int castleKey, int64_t ownerId, Callback<void(const CodeReply&)> done) {
    request(cmd::SlgHelpLeague, {castleKey, ownerId}, [done](const CodeReply& reply) { done(reply); });
}

// Withdrawal shares its command with reqHelpLeague and differs by sending 0 in place of the castle
// key, so a real castle key must never be 0 there.
void SlgBaseCom::reqHelpLeagueBack(int64_t ownerId, Callback<void(const CodeReply&)> done) {
    request(cmd::SlgHelpLeague, {0, ownerId}, [done](const CodeReply& reply) { done(reply); });
}

void SlgBaseCom::reqKickHelpLeague(int64_t playerId, Callback<void(const CodeReply&)> done) {
    request(cmd::SlgKickHelpLeague, {playerId}, [done](const CodeReply& reply) { done(reply); });
}

void SlgBaseCom::reqSpy(int key, Callback<void(const CodeReply&)> done) {
    request(cmd::SlgSpy, {key}, [done](const CodeReply& reply) { done(reply); });
}

void SlgBaseCom::reqMonKillInfo(Task done) {
    request(cmd::SlgMonKillInfo, {0}, [done](const s2c_slg_kill_info&) { done(); });
}

void SlgBaseCom::reqSetDefQueue(int flag, Callback<void(const CodeReply&)> done) {
    // Turning the queue off runs this check first, before the request leaves. Its result is not
    // used, so the request follows in either case.
    if (flag == 0) checkCanHelpLeagueBack();
    request(cmd::SlgSetDefQueue, {flag}, [done](const CodeReply& reply) { done(reply); });
}

void SlgBaseCom::reqMoveCastle(int key, Callback<void(const CodeReply&)> done) {
    request(cmd::SlgMoveCastle, {key}, [done](const CodeReply& reply) { done(reply); });
}

void SlgBaseCom::reqBeAckInfo() {
    request(cmd::SlgBeAck, {0});
}

void SlgBaseCom::reqBeAckDetail(int attackedTeam, Callback<void(const s2c_slg_be_ack_detail&)> done) {
    request(cmd::SlgBeAckDetail, {attackedTeam}, [done](const s2c_slg_be_ack_detail& reply) { done(reply); });
}

void SlgBaseCom::reqWorldPosState(int op, Task done) {
    request(cmd::SlgWorldPosState, {op}, [done](const s2c_slg_castle_state&) { done(); });
}

// The result tells the caller which path was taken. Empty means the castle state was already
// something other than NotInit, and done has run before this function returned. True means a
// request went out and done will run from its reply, accepted or refused.
std::optional<bool> SlgBaseCom::reqInitWorlCastle(Task done) {
    if (p_seff_castle_state != SLG_MY_CASTLE_STATE::NotInit) {
        done();
        return {};
    }
    constexpr int kPlace = 2;
    // Raised before sending, so that a push handled ahead of the reply already finds it set. A
    // reply with code 0 leaves it raised here.
    p_bReqInitMyCastle = true;
    request(cmd::SlgWorldPosState, {kPlace}, [this, done](const s2c_slg_castle_state& reply) {
        // A refused placement is followed by no 31121, so nothing is waiting for one.
        if (reply.code != 0) p_bReqInitMyCastle = false;
        done();
    });
    return true;
}

void SlgBaseCom::reqBuyProsperity(int flag, Callback<void(const s2c_slg_prosperity&)> done) {
    request(cmd::SlgBuyProsperity, {flag}, [done](const s2c_slg_prosperity& reply) { done(reply); });
}

void SlgBaseCom::reqWorldSearch(int kind, int subKind, int level, Callback<void(const s2c_slg_search&)> done) {
    request(cmd::SlgWorldSearch, {kind, subKind, level}, [done](const s2c_slg_search& reply) { done(reply); });
}

// Offers to garrison an ally's castle, or to move there when the player already helps someone. It
// does nothing when the attack info or the defence team is absent, and shows a tip when that team
// may not garrison.
void SlgBaseCom::openLeagueHelpUI(int64_t ownerId, int castleKey) {
    const std::optional<SlgTeam> defence = getDefTeamInfo();
    if (!getMyDefTeamAttInfo() || !defence) return;
    if (!mayGarrison(*defence)) return Game.tipMsg(stringCfgCom.content("slg_help_tips10"));
    const bool garrisoning = p_helper_team_info.player_id > 0;
    // Copied now because the dialog stays open for a while: the withdrawal then goes to the owner
    // the dialog was opened about, even if p_helper_team_info changes meanwhile.
    const int64_t currentOwner = p_helper_team_info.player_id;
    const auto garrison = [this, ownerId, castleKey] {
        reqHelpLeague(castleKey, ownerId, {this, [](const CodeReply& reply) {
                                               if (reply.code == 0) Game.tipMsg(stringCfgCom.content("slg_help_tips8"));
                                           }});
    };
    tryShowModalDialog(
        {.content = stringCfgCom.content(garrisoning ? "slg_help_tips12" : "slg_help_tips2"),
         .callback1 = {this, [] {}},
         .callback2 = {this,
                       [this, garrisoning, currentOwner, garrison] {
                           if (!garrisoning) return garrison();
                           // The new garrison is requested from the withdrawal's reply, which
                           // keeps the two in order. With a current owner of 7 and a new owner of
                           // 9, {0, 7} is sent first and {castleKey, 9} after its reply.
                           reqHelpLeagueBack(currentOwner, {this, [garrison](const CodeReply&) { garrison(); }});
                       }}},
        garrisoning ? "slgHelp2" : "slgHelp");
}

// ---- Favourites, reports, sharing

void SlgBaseCom::reqGetFavoriteList(Task done) {
    request(cmd::SlgFavorites, {0}, [this, done](const s2c_slg_favorites& reply) {
        // A failed reply keeps the list fetched earlier, and done still runs, so the caller shows
        // the old favourites instead of waiting.
        if (reply.code == 0) p_favoritesList = reply.list;
        done();
    });
}

void SlgBaseCom::reqAddFavorite(const FavoriteEdit& edit) {
    request(cmd::SlgAddFavorite, {edit.pos, edit.opt, edit.markName, edit.type}, [](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.tipMsg(stringCfgCom.content("slg_add_favorite"));
        // The command id doubles as the event topic, which tells listeners that a favourite was
        // stored. The cached p_favoritesList is not changed here.
        Game.notify(cmd::SlgAddFavorite);
    });
}

void SlgBaseCom::reqFavoriteShare(int channel, int key) {
    // A refused share must not say that it was shared.
    request(cmd::SlgFavoriteShare, {channel, key}, [](const CodeReply& reply) {
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("share_tips_2"));
    });
}

void SlgBaseCom::reqShareWarReportOrSpy(int channel, int64_t mailId) {
    request(cmd::SlgShareReport, {channel, mailId});
}

void SlgBaseCom::reqSpyReport(int64_t reportId, int fromLink, Callback<void(const s2c_slg_spy_report&)> done) {
    request(cmd::SlgSpyReport, {reportId, fromLink}, [done](const s2c_slg_spy_report& reply) { done(reply); });
}

// Adds an index by battle part to each battle before handing the report on. The reply is const, so
// the index is built in a copy.
void SlgBaseCom::reqMapBattleReport(int64_t reportId, int fromLink, Callback<void(const s2c_slg_war_report&)> done) {
    request(cmd::SlgBattleReport, {reportId, fromLink}, [done](const s2c_slg_war_report& reply) {
        s2c_slg_war_report report = reply;
        for (WarBattleRecord& battle : report.battle_list) {
            // Should two records of a battle name the same part, the later one stays in the index;
            // soldier_info still holds both.
            for (const WarSideRecord& side : battle.soldier_info) battle.soldiersByPart[side.battle_part] = side;
        }
        // The report is a local that ends with this handler, so a receiver that needs it later
        // must copy it.
        done(report);
    });
}

// ---- Private new-player objects

void SlgBaseCom::checkInitSlgPrivateData(int guideStepId) {
    const SlgPrivateRow* row = SlgPrivateConfig.find(guideStepId);
    // Guide steps without a row send nothing, so this can be called for steps that have no private
    // object.
    if (!row) return;
    request(cmd::SlgInitPrivate, {guideStepId, int(row->kind)});
}

void SlgBaseCom::reqAckWorldPrivate(int team, SLG_PRIVATE_OBJ_TYPE kind, int key,
                                    Callback<void(const CodeReply&)> done) {
    request(cmd::SlgAckPrivate, {team, int(kind), key}, [done](const CodeReply& reply) { done(reply); });
}

// Reports the start of the private attack when the given building and level match the configured
// pair. With a pair of {3, 5}, type 3 at level 5 sends 0, while type 3 at level 4 sends nothing. A
// parameter with fewer than two numbers never matches.
void SlgBaseCom::checkPrivateBeAckBegin(int buildingType, int level) {
    const auto pair = systemParam<std::vector<int>>(kPrivateAttackStartParam);
    if (pair.size() >= 2 && pair[0] == buildingType && pair[1] == level) request(cmd::SlgPrivateBeAck, {0});
}

// Counterpart of checkPrivateBeAckBegin: the same command carries 1 for the end, once the id
// equals the configured one.
void SlgBaseCom::checkPrivateBeAckEnd(int id) {
    if (id == systemParam<int>(kPrivateAttackEndParam)) request(cmd::SlgPrivateBeAck, {1});
}
