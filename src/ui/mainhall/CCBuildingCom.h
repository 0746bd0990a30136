#pragma once

#include <array>
#include <map>

#include "engine/core/Saturating.h"
#include "lib/BaseCom.h"
#include "protocol/home.h"
#include "types/AttrTriple.h"
#include "types/Code.h"
#include "types/HallBuildingType.h"
#include "ui/mainhall/BuildingData.h"

struct SlgParamsChange;
struct TechNode;

/// The client's copy of the home base: buildings, queues, techs, resources, prosperity, protection and soldiers, kept
/// current by the server's pushes; and the requests that change them, the rules that the views ask before offering
/// one, and the costs they show.
class CCBuildingCom : public BaseCom {
public:
    static constexpr int kMaxLevel = 30;
    static constexpr int kMaxTechLevel = 30;
    /// No more items of one queue run at once.
    static constexpr int kMaxProcessing = 20;

    CCBuildingCom();

    /// `done` also runs after a refusal.
    void reqBuidingsInfo(Task done = {});
    void clear() override;

    // ---- Identifiers
    static int getBuildingType(int buildingId) { return buildingId / 10; }
    /// The level id of a building at that level, or at its own; never below level 1.
    int getBuildingLvid(int buildingId, std::optional<int> level = {}) const;
    static int getBuildingLvidByType(Code buildingType, int level) {
        return clampedTo<int>(int64_t(buildingType) * 100 + level);
    }
    static int getTechLvid(Code tech, int level) { return clampedTo<int>(int64_t(tech) * 100 + level); }

    // ---- Buildings; one that the server never sent reads as a fresh level-1 record
    /// The building of the highest level among the type's ids counted from its first up to a gap (ties to the lower).
    int getFirstBuildingId(Code buildingType) const;
    BuildingData getBuildingData(int buildingId) const;
    /// Only what the server sent.
    const BuildingData* findBuildingData(int buildingId) const;
    const std::map<int, BuildingData>& getBuildings() const { return buildings_; }
    BuildingData getConfigDataByLvid(int buildingLvid) const;
    bool isUnlocked(int buildingId) const;
    bool checkBuildingLv(Code buildingType, int64_t level) const;
    /// The level of the type's building that `getFirstBuildingId` names.
    int getBuildingLvByType(Code buildingType) const;
    static int getBuildingMaxLevel() { return kMaxLevel; }
    BuildingData getBuildingJuLingTai() const;
    /// The highest attendant level that the training platform allows.
    int64_t getAttMaxLv() const;
    /// The attendant level cap of a platform level: the entry at that place (from 1) of the caps' list, its last
    /// beyond it, and 0 without a list.
    static int64_t attendantCapAt(int platformLevel);
    /// What the cave's level expects of each power category, from the first.
    std::vector<int64_t> getPowerManualConfig() const;
    bool isShowHpBar() const;
    int64_t getJadeProgress(int buildingId) const;
    AttrList getBuildingLimitByIdAndLimitType(int buildingId, E_BUILDING_LIMIT_TYPE type) const;
    static AttrList getBuildingLimitByLimitType(int buildingLvid, E_BUILDING_LIMIT_TYPE type);
    int64_t getBuildingLimitNumByIdAndType(int buildingId, E_BUILDING_LIMIT_TYPE type, int id) const;
    int getLastSelectedBuildingIndex(Code buildingType) const;
    void setLastSelectedBuildingIndex(Code buildingType, int index) {
        lastSelectedBuildingIndex_[buildingType] = index;
    }

    // ---- Technologies; one that the server never sent is at level 0
    TechData getTechData(Code tech) const;
    TechData getTechConfigByTechId(Code tech, int level) const;
    const std::map<int, TechData>& getTechs() const { return techInfos_; }
    bool checkTechLv(Code tech, int64_t level) const;
    int getTechTotalLv(int tree) const;
    int64_t getTechDevAttrVal(E_TECHDEV_ATTR_TYPE kind, int subKind) const;

    // ---- Resources
    int64_t getResourceNum(Code resource) const;
    const std::map<int, HomeResource>& getResources() const { return resources_; }
    bool isResourceEnough(Code resource, int64_t amount) const { return amount <= getResourceNum(resource); }
    int64_t getResCapacity(Code resource) const;
    bool isResFull(Code resource) const { return getResCapacity(resource) <= getResourceNum(resource); }
    /// The gains that the HUD has yet to show, in the order of `E_BUILDING_SOURCE`.
    const std::array<int64_t, 4>& getAnmResQueue() const { return anmResQueue_; }
    void resetAnmResQueue();
    /// Whether those gains were collected by a tap on a building.
    bool isBuildingResCollect() const { return isResCollect_; }
    /// What an attacker could take: (resource kind, resource, amount).
    const AttrList& getCanBeRobRes() const { return canBeRobRes_; }
    int64_t getNewerPrayRes(Code resource) const;

    // ---- Output
    static bool isCanOutputByBuildingType(Code buildingType);
    static bool isCanOutputByBuildingId(int buildingId) {
        return isCanOutputByBuildingType(getBuildingType(buildingId));
    }
    /// (accrued, cap) at this moment.
    std::pair<int64_t, int64_t> getBuildingOutput(int buildingId) const;
    double getBuildingOutputPercent(int buildingId) const;
    /// (what the type's buildings had accrued at the last tick, the type's caps together).
    std::pair<int64_t, int64_t> getBuildingTypeOutput(Code buildingType) const;
    double getBuildingOutputSpeed(Code resource) const;
    /// The base's hourly production of a resource.
    double getResOutPutSpeed(Code resource) const;
    bool checkBuildingResCanBeCollect(int buildingId) const;

    // ---- Prosperity and protection
    int64_t getCurProsperity() const { return curProsperity_; }
    int64_t getTotalProsperity() const { return totalProsperity_; }
    int64_t getProsperityNextRecoverFullTime() const;
    /// Only the cave can be a ruin; no id asks about the cave.
    bool isBuildingRuins(std::optional<int> buildingId = {}) const;
    int64_t getSafeTime() const { return safeTime_; }
    int64_t getSafeLeftTime() const;

    // ---- Soldiers
    int64_t getSoldierNum() const { return soldierNum_; }
    /// The level of the soldiers held (a row of `SlgSoldierConfig`).
    int soldierLv() const { return soldierLv_; }
    /// The fight power of that many soldiers of the level held, rounded up; 0 for a level without a row.
    int64_t calcSoldierPower(int64_t count) const;
    int64_t getSoldierMaxNum() const;
    int getSoldierGrade() const;

    // ---- Queues
    const std::vector<UpgradeQueueItem>& getBuildingQueue() const { return upgradeQueue_; }
    const std::vector<UpgradeQueueItem>& getTechQueue() const { return techQueue_; }
    /// (seconds left, whole seconds); asks for the queue again once a waiting item is due to start.
    std::pair<int64_t, int64_t> getBuildingUpgradeLeftTime(int buildingId);
    std::pair<int64_t, int64_t> getTechUpgradeLeftTime(Code tech);
    E_BUILDING_STATE getBuildingState(int buildingId) const;
    E_BUILDING_STATE getTechState(Code tech) const;
    std::pair<E_BUILDING_STATE, int> getAllTechStateAndId(int tree) const;
    std::vector<UpgradeQueueItem> getProcessingBuildingList() const;
    std::vector<UpgradeQueueItem> getTechProcessingList() const;
    int getBuildingWatingIndex(int buildingId) const;
    int getTechWatingIndex(Code tech) const;
    int getTechTotalQueueNum() const;
    /// 1 buildings, 2 techs.
    int64_t getFreeTime(int kind) const;
    int64_t getBuildingUpgradeFreeTime() const { return getFreeTime(1); }
    bool isFreeToCompleteUpgrade(int buildingId) const;
    bool isFreeToCompleteTecUpgrade(Code tech) const;

    // ---- Upgrade conditions
    bool isCanUpgrade(int buildingId) const;
    bool chechBuildingUpgradeCondition(int buildingId) const;
    bool isCanActive(int buildingId) const;
    bool isTechCanUpgrade(Code tech, int level) const;
    bool isTechUnlocked(Code tech, int level) const;
    bool isResEnoughToUpgrade(Code tech, int level) const;

    // ---- Costs
    static int64_t getUpgradeSpeedUpNSecCost(int64_t seconds);
    int64_t getUpgradeResDiamondCost(const AttrList& resources) const;
    int64_t getBuildUpgradeExtraDiamond(int buildingId) const;
    int64_t getBuildingUpgradeRightNowCost(int buildingId) const;
    /// The speed-up items of parameter 104 (buildings) or 105 (techs), as (item kind, item, minutes).
    static AttrList getBuildingUpgradeCostTools(int paramId);
    /// kind 1 building, 2 tech; mode 1 diamonds, 2 the chosen item, 3 one key. Empty within the free time.
    AttrList getBuildingFinishSpeedUpCost(int kind, int id, int mode, const std::optional<AttrTriple>& chosen = {});
    static AttrList getMakeOneSoldierCost(int soldierLevel);
    static Value getAddSafeTimeConfig();
    static std::vector<int> getCandyIds();
    static Value getSourceWeightUnit();
    static int64_t getMaxFatigue();
    static int64_t getFatigue();

    // ---- Requests
    void reqBuildingUpgrade(int buildingId, E_BUILDING_OPT opt, const AttrList& cost = {},
                            Callback<void(int)> done = {});
    void reqTechUpgrade(Code tech, E_BUILDING_OPT opt, const AttrList& cost = {});
    void reqCollect(int buildingId, bool wholeType);
    void reqMakeSoldier(int64_t count);
    void reqTurnSafe(int64_t hours, Task done = {});
    void checkBuyLingqi();

    // ---- Views
    void openLevelUpPanel(E_BUILDING entry, std::optional<int> buildingId = {}, std::optional<int> clickParam = {});
    void openLevelUpPanelBySlgBuildgingType(Code buildingType, std::optional<int> buildingId = {});
    /// Shows a tree, with that technology selected at that level.
    void openTechTreePanel(int tree, std::optional<int> tech = {}, std::optional<int> level = {});
    void openTechLevelUpPanel(const TechNode& node);
    void openBuildingSpeedUpView(int kind, int id);
    void openMakeSoldierPanel();
    void openPingZhangPanel();
    void openEatPanel();
    void openBuildingTips(int buildingId);
    void openFishOptPanel(std::optional<int> clickParam = {});
    void openFuBingTips(int soldierLevel);
    void openBuildingTechUpTips(int kind, int id);
    void openBuildingActiveTips(E_BUILDING entry, std::optional<int> buildingId = {});
    void jumpToBuilding(E_BUILDING building, std::optional<int> clickParam = {});

private:
    void reset();
    void update(double dt) override;
    BuildingData makeBuilding(const HomeBuilding& record) const;
    BuildingData defaultBuilding(int buildingId) const;
    /// The stored record of a building, or its default written into `spare`: read without copying the record, as the
    /// frame's passes do.
    const BuildingData& storedOrDefault(int buildingId, BuildingData& spare) const;
    TechData makeTech(const HomeTech& record) const;
    void fillFromRow(BuildingData& data, int lvid) const;
    std::vector<UpgradeQueueItem> parseQueue(const std::vector<HomeQueueItem>& items, bool techs) const;
    void storeResource(const HomeResource& resource);
    void recomputeProsperity(bool fromTimer);
    void rebuildCanBeRobRes();
    void recomputeBaseOutput();
    void recomputeTypeCaps();
    void onParamsChange(const SlgParamsChange& change);
    std::pair<int64_t, int64_t> leftTime(std::vector<UpgradeQueueItem>& queue, int id, int askCommand);
    int64_t buildingNeedTime(int lvid) const;
    double techNeedTime(int lvid) const;

    std::map<int, BuildingData> buildings_;
    std::vector<UpgradeQueueItem> upgradeQueue_;
    std::map<int, TechData> techInfos_;
    std::vector<UpgradeQueueItem> techQueue_;
    std::map<int, HomeResource> resources_;
    std::map<int, int64_t> outputs_;
    std::map<int, int64_t> totalOutputs_;
    std::map<int, int64_t> totalBaseOutput_;
    std::array<int64_t, 4> anmResQueue_{};
    bool isResCollect_ = false;
    int64_t reduceProsperity_ = 0;
    int64_t totalProsperity_ = 0;
    int64_t lastRecoveryTime_ = 0;
    int64_t curProsperity_ = 0;
    int64_t nextProsperityRecoveryFullTime_ = 0;
    int64_t noneRuninTimePoint_ = 0;
    int64_t safeTime_ = 0;
    bool showDispatchSafeTimeEvent_ = false;
    int64_t soldierNum_ = 0;
    int soldierLv_ = 1;
    std::map<int, int> lastSelectedBuildingIndex_;
    std::map<int, int64_t> diamon2ResUnit_;
    AttrList canBeRobRes_;
    std::map<int, int64_t> newerPray_;
};
