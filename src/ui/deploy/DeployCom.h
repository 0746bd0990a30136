#pragma once

#include <memory>
#include <vector>

#include "lib/BaseCom.h"
#include "protocol/deploy.h"
#include "types/DeployType.h"
#include "ui/deploy/deployParams.h"

class delegateDeploy;

/// The line-up service: sends and hears the line-up messages, is the one entry through which every fight begins, opens
/// the line-up editor, the opponent detail and the halo and dispatch views, and keeps the editor's rules object.
class DeployCom : public BaseCom {
public:
    DeployCom();

    /// Fetches what the pre-fight record needs, then opens the battle scene in its pre-fight state.
    void openBattleFightDelayDeploy(const DeployParamsRef& params);
    void openCCDeployUI(const DeployParamsRef& params);
    void openSpyUI(const DeployParamsRef& params);
    /// Race 0..4; absent parameters are those of no fight.
    void openHaloUI(int race, int count, const DeployParamsRef& params = {});
    void openDispathAttendUI();
    /// A practice fight against another player, from that player's card.
    void openPracticeFight(int64_t playerId);

    std::shared_ptr<delegateDeploy> initDeployDelegate(const DeployParamsRef& params);
    const std::shared_ptr<delegateDeploy>& getDeployDelegete() const { return delegate_; }
    /// The daily dungeon's line-up kind depends on the parameters too.
    static int getDeployTypeByBattleType(E_BATTLE_TYPE type, const deployParams& params);

    // ---- Requests
    /// Talisman lists are empty when no talismans are given at all.
    void reqToDeployTroops(int deployType, const std::vector<int>& attIds, const std::vector<int64_t>& talismanIds,
                           Task done = {});
    void reqToDeploySLGTroops(int troopId, const std::vector<int>& attIds, const std::vector<int64_t>& talismanIds,
                              Task done = {});
    void reqDeployTroopsDataInit(Task done = {});
    void reqDeployTroopsData(int deployType, Task done = {});
    void reqSLGDeployTroopsData(int troopId, Task done = {});
    void reqSLGAddSoldiers(int troopId, Task done = {});
    void reqSlgChangeAttendantPos(int fromTroop, int toTroop, int fromPos, int toPos, Task done = {});
    void reqSlgChangeTalismanPos(int fromTroop, int toTroop, int slot, Task done = {});
    void reqNormalDupSoliderNum(Task done = {});

    /// The 18003 payload: the attendants position by position, then {slot 1} and {slots 2 and 3}.
    static Payload deployPayload(int flag, int type, const std::vector<int>& attIds,
                                 const std::vector<int64_t>& talismanIds);

private:
    void onTroopSoldiers(const s2c_slg_add_soldiers& reply);
    /// Builds the pre-fight record and enters the battle scene.
    void showPreFight(const DeployParamsRef& params);

    std::shared_ptr<delegateDeploy> delegate_;
};
