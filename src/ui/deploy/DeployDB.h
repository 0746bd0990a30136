#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/BaseCom.h"
#include "protocol/deploy.h"
#include "types/AttrTriple.h"
#include "types/DeployType.h"
#include "ui/attendant/AttendantData.h"
#include "ui/deploy/DeployRecord.h"
#include "ui/deploy/deployParams.h"
#include "ui/deploy/delegateDeploy.h"

/// One step of a race's resonance as the halo view lists it.
struct HaloRow {
    int id = 0;
    /// The attendant count the step is for.
    int num = 0;
    std::string desc;
    std::string title;
    int race = 0;
};

/// The player's saved line-ups and troops, the skip choices, the dungeon soldiers, and the rules that do not depend
/// on one fight: which positions and slots are open, the halo, and power.
class DeployDB : public BaseCom {
public:
    DeployDB();
    void clear() override;
    void initData();

    // ---- The line-ups
    void onProtocol(int command, const s2c_battle_queue& record);
    void initDeployList(const s2c_battle_queue& record);
    /// The five positions; entries whose place is not a position are left out.
    static std::vector<int> praseDeployData(const std::vector<rec_battle_local>& ids);
    /// The three slots; entries whose place is not a slot are left out.
    static std::vector<int64_t> parseTalismanDeployList(const std::vector<rec_battle_local>& ids);
    /// An empty record, with no lists, when none was received.
    DeployRecord getDeployListByType(E_DEPLOY_TYPE type) const { return getDeployListByType(int(type)); }
    DeployRecord getDeployListByType(int type) const;
    DeployRecord getDeploySLGListByType(int troopId) const;
    /// A troop without a record reads as empty positions and three empty slots, and nothing is stored.
    DeployRecord getDeploySLGList(int troopId) const;
    void setDeploySLGList(int troopId, DeployRecord record);
    /// The stored record itself, which edits change in place; null when none is held.
    DeployRecordRef findDeployList(int type) const;
    DeployRecordRef findDeploySLGList(int troopId) const;
    bool checkIsInDeploy(int tid, E_DEPLOY_TYPE type = E_DEPLOY_TYPE::ATTENDANT) const;
    bool checkTalismanIsInDeploy(int64_t id, E_DEPLOY_TYPE type = E_DEPLOY_TYPE::ATTENDANT) const;
    /// Every held line-up and troop.
    const std::map<int, DeployRecordRef>& getDeployLists() const { return m_deploy_list; }
    const std::map<int, DeployRecordRef>& getDeploySLGLists() const { return m_deploy_slg_lst; }

    // ---- Skip choices and soldiers
    void setSkipList(E_BATTLE_TYPE type, bool skip) { m_skip_list[type] = skip; }
    bool getIsSkip(E_BATTLE_TYPE type) const;
    void setNormalDupSoldierNum(int64_t num) { p_normal_dup_soldier_num = num; }
    int64_t getNormalDupSoldierNum() const { return p_normal_dup_soldier_num; }

    // ---- Open positions and slots
    static bool checkThisPosOpen(int position, const deployParams* params = nullptr);
    static int getOpenPosNum(const deployParams* params = nullptr);
    static std::string getSlgPosOpenCondStr(int position);
    static bool checkThisTalismanPosOpen(int slot = 1, const deployParams* params = nullptr);
    static std::string getTalismanConditionStr(int slot = 1);

    // ---- Halo
    static HaloCountMap getHaloList(const std::vector<int>& tids);
    static std::string getHaloIcon(int race, int count);
    static std::string getHaloTitleStr(int race);
    static std::vector<HaloRow> getHaloDataList(int race, const deployParams* params = nullptr);

    // ---- Power
    static int64_t getAttendBaseDeloyPower(const AttendantData& attendant);
    static int64_t getPowerByAttrLst(std::initializer_list<const AttrList*> lists);

private:
    std::map<int, DeployRecordRef> m_deploy_list;
    std::map<int, DeployRecordRef> m_deploy_slg_lst;
    std::map<E_BATTLE_TYPE, bool> m_skip_list;
    int64_t p_normal_dup_soldier_num = 0;
};
