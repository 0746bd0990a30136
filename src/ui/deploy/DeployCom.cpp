#include "ui/deploy/DeployCom.h"

#include "Game.h"
#include "engine/core/Findings.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"

GAME_MODULE(DeployCom)

DeployCom::DeployCom() {
    registerNetHandler(cmd::BattleQueue, [](const s2c_battle_queue& record) {
        Game.deployDB->onProtocol(cmd::BattleQueue.id, record);
        Game.notify(cmd::BattleQueue, record);
    });
    registerNetHandler(cmd::NormalDupSoldier, [](const s2c_normal_dup_soldier& record) {
        Game.deployDB->setNormalDupSoldierNum(record.num);
        Game.notify(cmd::NormalDupSoldier, record);
    });
    registerNetHandler(cmd::SlgAddSoldiers, &DeployCom::onTroopSoldiers);
}

void DeployCom::onTroopSoldiers(const s2c_slg_add_soldiers& reply) {
    notYetBuilt("DeployCom::onTroopSoldiers");
    Game.notify(cmd::SlgAddSoldiers, reply);
}

int DeployCom::getDeployTypeByBattleType(E_BATTLE_TYPE type, const deployParams& params) {
    int kind = int(E_BATTLE_TO_DEPLOY(type).value_or(E_DEPLOY_TYPE::ATTENDANT));
    if (type == E_BATTLE_TYPE::DAILY_DUP) {
        if (params.dup_id) kind = *params.dup_id * 100;
        if (params.hard_idx == 1) kind += 1;
    }
    return kind;
}

void DeployCom::openBattleFightDelayDeploy(const DeployParamsRef& /*params*/) {
    notYetBuiltOpener("DeployCom::openBattleFightDelayDeploy");
}

void DeployCom::showPreFight(const DeployParamsRef& /*params*/) {
    notYetBuiltOpener("DeployCom::showPreFight");
}

void DeployCom::openCCDeployUI(const DeployParamsRef& /*params*/) {
    notYetBuiltOpener("DeployCom::openCCDeployUI");
}

void DeployCom::openSpyUI(const DeployParamsRef& /*params*/) {
    notYetBuiltOpener("DeployCom::openSpyUI");
}

void DeployCom::openHaloUI(int /*race*/, int /*count*/, const DeployParamsRef& /*params*/) {
    notYetBuiltOpener("DeployCom::openHaloUI");
}

void DeployCom::openDispathAttendUI() {
    notYetBuiltOpener("DeployCom::openDispathAttendUI");
}

void DeployCom::openPracticeFight(int64_t) {
    notYetBuiltOpener("DeployCom::openPracticeFight");
}

std::shared_ptr<delegateDeploy> DeployCom::initDeployDelegate(const DeployParamsRef& params) {
    delegate_ = std::make_shared<delegateDeploy>(params);
    return delegate_;
}

Payload DeployCom::deployPayload(int flag, int type, const std::vector<int>& attIds,
                                 const std::vector<int64_t>& talismanIds) {
    std::vector<int64_t> main, others;
    for (size_t slot = 0; slot < talismanIds.size(); ++slot) (slot == 0 ? main : others).push_back(talismanIds[slot]);
    return {flag, type, counted(attIds), counted(main), counted(others)};
}

void DeployCom::reqToDeployTroops(int deployType, const std::vector<int>& attIds,
                                  const std::vector<int64_t>& talismanIds, Task done) {
    request(cmd::DeployQueue, deployPayload(int(E_DEPLOY_FLAG::KIND), deployType, attIds, talismanIds),
            [done](const CodeReply& reply) {
                if (reply.code != 0) return;
                done();
                Game.notify(cmd::DeployQueue);
            });
}

void DeployCom::reqToDeploySLGTroops(int troopId, const std::vector<int>& attIds,
                                     const std::vector<int64_t>& talismanIds, Task done) {
    request(cmd::DeployQueue, deployPayload(int(E_DEPLOY_FLAG::TROOP), troopId, attIds, talismanIds),
            [done](const CodeReply& reply) {
                if (reply.code == 0) done();
            });
}

void DeployCom::reqDeployTroopsDataInit(Task done) {
    request(cmd::BattleQueue, {int(E_DEPLOY_FLAG::ALL), 0}, [done](const s2c_battle_queue&) { done(); });
}

void DeployCom::reqDeployTroopsData(int deployType, Task done) {
    request(cmd::BattleQueue, {int(E_DEPLOY_FLAG::KIND), deployType}, [done](const s2c_battle_queue&) { done(); });
}

void DeployCom::reqSLGDeployTroopsData(int troopId, Task done) {
    request(cmd::BattleQueue, {int(E_DEPLOY_FLAG::TROOP), troopId}, [done](const s2c_battle_queue&) { done(); });
}

void DeployCom::reqSLGAddSoldiers(int troopId, Task done) {
    request(cmd::SlgAddSoldiers, {troopId}, [done](const s2c_slg_add_soldiers&) { done(); });
}

void DeployCom::reqSlgChangeAttendantPos(int fromTroop, int toTroop, int fromPos, int toPos, Task done) {
    request(cmd::SlgChangePos, {fromTroop, fromPos, toTroop, toPos}, [done](const CodeReply&) { done(); });
}

void DeployCom::reqSlgChangeTalismanPos(int fromTroop, int toTroop, int slot, Task done) {
    const int code = talismanSlotCode(slot);
    request(cmd::SlgChangePos, {fromTroop, code, toTroop, code}, [done](const CodeReply&) {
        notYetBuilt("TalismanDB::updateTalismanDeployStatusByDeployData");
        done();
    });
}

void DeployCom::reqNormalDupSoliderNum(Task done) {
    request(cmd::NormalDupSoldier, {0}, [done](const s2c_normal_dup_soldier&) { done(); });
}
