/*
 * Turns battle parameters into a line-up kind, fetches whatever the next view depends on, and
 * opens that view from the reply's callback. Line-ups and soldier counts that arrive are stored by
 * the handlers registered in the constructor, while the callbacks given to the requests mostly
 * just continue the caller's work. Fights and the opponent detail share fetchOpponent, which
 * decides whether another player's data must come first. Parameters travel as a shared pointer
 * captured by the callbacks, so they outlive the wait for the server.
 */
#include "ui/deploy/DeployCom.h"

#include "Game.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "protocol/battle.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/battle/BattleBaseDataDelegate.h"
#include "ui/battle/BattleCom.h"
#include "ui/bow/BowCom.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/DispathAttendant.h"
#include "ui/deploy/HaloUI.h"
#include "ui/deploy/SpyUI.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/lingshan/LingShanCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/team/CCTeamCom.h"

GAME_MODULE(DeployCom)

DeployCom::DeployCom() {
    registerNetHandler(cmd::BattleQueue, [](const s2c_battle_queue& record) {
        // Stored before the notification, so that listeners reading the line-up database find the
        // new record.
        Game.deployDB->onProtocol(cmd::BattleQueue.id, record);
        Game.notify(cmd::BattleQueue, record);
    });
    registerNetHandler(cmd::NormalDupSoldier, [](const s2c_normal_dup_soldier& record) {
        // A refusal carries no count: it must not wipe the one held.
        if (record.code == 0) Game.deployDB->setNormalDupSoldierNum(record.num);
        // Listeners hear refusals as well and have to look at the code themselves.
        Game.notify(cmd::NormalDupSoldier, record);
    });
    registerNetHandler(cmd::SlgAddSoldiers, &DeployCom::onTroopSoldiers);
}

void DeployCom::onTroopSoldiers(const s2c_slg_add_soldiers& reply) {
    if (reply.code == 0) {
        int64_t total = 0;
        for (const rec_att_soldier& entry : reply.att_soldier_info) {
            // Entries of attendants the player does not have are left out of the troop's total.
            if (Game.attendantDB->setAttendantSoldierNum(entry.id, clampedTo<int>(entry.soldier_num)))
                total = saturatingAdd(total, entry.soldier_num);
        }
        Game.slgCom->setTeamSoldierNum(reply.id, total);
    }
    // Sent after the attendants and the troop are updated, and also for a refusal, which changes
    // neither.
    Game.notify(cmd::SlgAddSoldiers, reply);
}

// A battle type with no mapping falls back to the ATTENDANT kind. For the daily dungeon the kind
// is built from the dungeon and its difficulty: dup_id 3 gives 300, and 301 when hard_idx is 1.
// Without a dup_id the mapped kind remains the base.
int DeployCom::getDeployTypeByBattleType(E_BATTLE_TYPE type, const deployParams& params) {
    int kind = int(E_BATTLE_TO_DEPLOY(type).value_or(E_DEPLOY_TYPE::ATTENDANT));
    if (type == E_BATTLE_TYPE::DAILY_DUP) {
        if (params.dup_id) kind = *params.dup_id * 100;
        if (params.hard_idx == 1) kind += 1;
    }
    return kind;
}

namespace {

/// A ladder or practice fight against a real player fetches that player instead of a line-up.
bool fightsLadderPlayer(const deployParams& params) {
    // An absent or zero player id makes this false, which is what lets fetchOpponent read the id
    // without checking it again.
    const E_BATTLE_TYPE type = params.battleType();
    return (type == E_BATTLE_TYPE::BOW_SS_ATK || type == E_BATTLE_TYPE::BOW_SS_SIMULATE) && params.player_id &&
           *params.player_id != 0;
}

}  // namespace

void DeployCom::openBattleFightDelayDeploy(const DeployParamsRef& params) {
    if (!params) return;
    const E_BATTLE_TYPE type = params->battleType();
    // Written into the shared parameters before any request, so the later steps and the views see
    // the same kind.
    params->deploy_type = getDeployTypeByBattleType(type, *params);
    const Task show{this, [this, params] { showPreFight(params); }};
    if (type == E_BATTLE_TYPE::SLG_TROOP) {
        // A troop fight without a troop id ends here: nothing is requested and no scene opens.
        if (params->troop_id) reqSLGDeployTroopsData(*params->troop_id, show);
    } else if (!fetchOpponent(*params, show)) {
        reqDeployTroopsData(*params->deploy_type, show);
    }
}

// Returns true when a request was started and `then` was handed to it. On false `then` has not
// been run, and the caller must carry on by itself. Absent ids, positions and sexes are sent as 0.
bool DeployCom::fetchOpponent(const deployParams& params, const Task& then) {
    const E_BATTLE_TYPE type = params.battleType();
    if (fightsLadderPlayer(params)) {
        Game.bowCom->reqToGetBowSsOtherData(*params.player_id, then);
    } else if (type == E_BATTLE_TYPE::LING_SHAN) {
        Game.lingshanCom->reqOtherInfo(params.player_id.value_or(0), then);
    } else if (type == E_BATTLE_TYPE::SLG_TEAM) {
        Game.teamCom->reqLookFormation(params.pos.value_or(0), then, params.sex.value_or(0));
    } else {
        return false;
    }
    return true;
}

void DeployCom::showPreFight(const DeployParamsRef& params) {
    BattleBaseDataDelegate builder(params);
    const std::optional<BattleReport> record = builder.makeBattleData();
    // Without a record the battle scene is not entered.
    if (!record) return;
    Game.battleCom->revBattleData(*record, cmd::BattleFight);
    Game.battleCom->setAutoStartBatSkipDeploy(false);
}

void DeployCom::openCCDeployUI(const DeployParamsRef& params) {
    if (!params) return;
    const E_BATTLE_TYPE type = params->battleType();
    params->deploy_type = getDeployTypeByBattleType(type, *params);
    const Task open{this, [this, params] { openDeployEditor(params); }};
    if (type == E_BATTLE_TYPE::SLG_TROOP) {
        if (!params->troop_id) return;
        // A line-up already held opens the editor at once, without a request. Troops are looked up
        // by troop id, other fights by the kind computed above.
        if (Game.deployDB->findDeploySLGList(*params->troop_id)) return open();
        reqSLGDeployTroopsData(*params->troop_id, open);
    } else {
        if (Game.deployDB->findDeployList(*params->deploy_type)) return open();
        reqDeployTroopsData(*params->deploy_type, open);
    }
}

void DeployCom::openDeployEditor(const DeployParamsRef& params) {
    openView<CCDeployUI>(this, params);
}

void DeployCom::openSpyUI(const DeployParamsRef& params) {
    if (!params) return;
    const Task open{this, [this, params] { openView<SpyUI>(this, params); }};
    // With no opponent to fetch, the view opens straight away; no line-up is requested as it would
    // be for a fight.
    if (!fetchOpponent(*params, open)) open();
}

void DeployCom::openHaloUI(int race, int count, const DeployParamsRef& params) {
    openView<HaloUI>(this, race, count, params);
}

void DeployCom::openDispathAttendUI() {
    openView<DispathAttendant>(this);
}

void DeployCom::openPracticeFight(int64_t playerId) {
    openBattleFightDelayDeploy(std::make_shared<deployParams>(
        deployParams{.battle_type = E_BATTLE_TYPE::BOW_SS_SIMULATE, .player_id = playerId}));
}

std::shared_ptr<delegateDeploy> DeployCom::initDeployDelegate(const DeployParamsRef& params) {
    // Replaces the previous rules object; whoever still shares the old one keeps it alive.
    delegate_ = std::make_shared<delegateDeploy>(params);
    return delegate_;
}

Payload DeployCom::deployPayload(int flag, int type, const std::vector<int>& attIds,
                                 const std::vector<int64_t>& talismanIds) {
    std::vector<int64_t> main, others;
    // The place in the list decides, not the id: {7, 8, 9} becomes {7} and {8, 9}, and an empty
    // list gives two empty ones. An empty slot must therefore keep its entry, or the later
    // talismans would move up.
    for (size_t slot = 0; slot < talismanIds.size(); ++slot) (slot == 0 ? main : others).push_back(talismanIds[slot]);
    return {flag, type, counted(attIds), counted(main), counted(others)};
}

void DeployCom::reqToDeployTroops(int deployType, const std::vector<int>& attIds,
                                  const std::vector<int64_t>& talismanIds, Task done) {
    request(cmd::DeployQueue, deployPayload(int(E_DEPLOY_FLAG::KIND), deployType, attIds, talismanIds),
            [this, deployType, done](const CodeReply& reply) {
                // A refused save leaves the edits in the client's copy: the server's line-up replaces them.
                if (reply.code != 0) return reqDeployTroopsData(deployType);
                done();
                Game.notify(cmd::DeployQueue);
            });
}

void DeployCom::reqToDeploySLGTroops(int troopId, const std::vector<int>& attIds,
                                     const std::vector<int64_t>& talismanIds, Task done) {
    request(cmd::DeployQueue, deployPayload(int(E_DEPLOY_FLAG::TROOP), troopId, attIds, talismanIds),
            [done](const CodeReply& reply) {
                // A refused save leaves the callback unrun.
                if (reply.code == 0) done();
            });
}

void DeployCom::reqDeployTroopsDataInit(Task done) {
    // The reply is ignored here because the constructor's handler stores it; the same holds for
    // the two requests below.
    request(cmd::BattleQueue, {int(E_DEPLOY_FLAG::ALL), 0}, [done](const s2c_battle_queue&) { done(); });
}

void DeployCom::reqDeployTroopsData(int deployType, Task done) {
    request(cmd::BattleQueue, {int(E_DEPLOY_FLAG::KIND), deployType}, [done](const s2c_battle_queue&) { done(); });
}

void DeployCom::reqSLGDeployTroopsData(int troopId, Task done) {
    // The flag decides how the second number is read: here it is a troop id, with KIND a line-up
    // kind.
    request(cmd::BattleQueue, {int(E_DEPLOY_FLAG::TROOP), troopId}, [done](const s2c_battle_queue&) { done(); });
}

void DeployCom::reqSLGAddSoldiers(int troopId, Task done) {
    // The callback runs whatever the reply's code; the counts themselves are applied by
    // onTroopSoldiers.
    request(cmd::SlgAddSoldiers, {troopId}, [done](const s2c_slg_add_soldiers&) { done(); });
}

void DeployCom::reqSlgChangeAttendantPos(int fromTroop, int toTroop, int fromPos, int toPos, Task done) {
    // The message pairs each troop with its position, whereas the arguments list both troops
    // first; troop 1 position 2 to troop 3 position 4 is sent as 1, 2, 3, 4.
    request(cmd::SlgChangePos, {fromTroop, fromPos, toTroop, toPos}, [done](const CodeReply&) { done(); });
}

void DeployCom::reqSlgChangeTalismanPos(int fromTroop, int toTroop, int slot, Task done) {
    // One code serves both sides, so a talisman can change troops but not its slot.
    const int code = talismanSlotCode(slot);
    request(cmd::SlgChangePos, {fromTroop, code, toTroop, code}, [done](const CodeReply&) {
        // Refreshed before `done`, so that the callback sees the new deploy status of the
        // talismans.
        Game.talismanDB->updateTalismanDeployStatusByDeployData();
        done();
    });
}

void DeployCom::reqNormalDupSoliderNum(Task done) {
    request(cmd::NormalDupSoldier, {0}, [done](const s2c_normal_dup_soldier&) { done(); });
}
