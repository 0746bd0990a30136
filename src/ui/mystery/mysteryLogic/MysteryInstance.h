#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "protocol/mystery.h"
#include "types/MysteryType.h"

class CCMysteryScene;
class MysteryConfigHelper;
class MysteryLogicNode;
class mysteryEntity;
class mysteryPlayer;
struct MysteryCondition;
struct MysteryNode;
struct MysteryPoint;
struct MysteryProcess;

/// The run states of a dungeon instance.
enum class MS_INSTANCE_STATE { eInit = 0, eRuning = 1, ePause = 2, eStop = 3, eFinish = 4 };

/// The remembered state of a non-player entity; it outlives the entity's removal from the map.
struct EntityExtData {
    MS_ENTITY_STATE state = MS_ENTITY_STATE::eNormal;
    /// 0 standing; otherwise gone, 2 for a monster killed in the dungeon.
    int dis_miss = 0;
};

/// A condition waiting for its event.
struct MysteryConditionListener {
    int64_t logicNodeId = 0;
    const MysteryCondition* cdn = nullptr;
};

/// One pass condition of the running dungeon.
struct PassCdnData {
    bool done = false;
    MS_PASS_CDN_TYPE type = MS_PASS_CDN_TYPE::eKill_Boss;
    int val = 0;
};

/// A gear's or a drawn number's result, as the conditions hear it.
struct MysteryTriggerEvent {
    int64_t logicId = 0;
    int res = 0;
};

/// One running exploration dungeon: what the player has done in it, its node graph with its blocks, the logic
/// processes that its nodes launch, and the entities on its map. Only a running instance launches, dispatches or
/// sends anything.
class MysteryInstance {
public:
    explicit MysteryInstance(int mysteryId);
    ~MysteryInstance();
    MysteryInstance(const MysteryInstance&) = delete;

    // ---- Life
    void start();
    /// Builds the dungeon from the server's state.
    void enter(const MysteryDupState& state);
    void loadData(const MysteryDupState& state);
    void onDupSceneReady();
    void pause();
    void resume();
    void stop();
    /// 1: finish and stay for the result; 2: finish and leave at once.
    void setDupNeedFinish(int flag) { p_nNeedFinishFlag = flag; }
    void tryFinish();
    void quiteScene();
    void destroy();
    bool isRuning() const { return p_nMysteryState == MS_INSTANCE_STATE::eRuning; }
    bool isPausing() const { return p_nMysteryState == MS_INSTANCE_STATE::ePause; }
    MS_INSTANCE_STATE getState() const { return p_nMysteryState; }
    /// Locks or frees the HUD for the dungeon's screen. The lock is the dungeon's own: a pause gives the HUD back
    /// while the run is away and a resume locks it again, so that no other place is covered by it.
    void setScreenLocked(bool locked);

    // ---- Dungeon and scene
    const MysteryConfigHelper& getConfig() const { return *p_config; }
    /// False once the instance has been destroyed.
    bool hasConfig() const { return p_config != nullptr; }
    int getDupId() const { return p_nMysteryId; }
    bool isCostSoldier() const { return m_bCostSoldier; }
    bool isCostSteps() const { return m_bCostSteps; }
    CCMysteryScene* getDupScene() const { return p_oDupScene.get(); }
    /// On the scene's own time: held while it is off the screen, dropped when it is taken down.
    void addDelayFunc(Task task, double seconds = 0);
    bool isSceneAllReady() const { return m_bSceneAllReady; }
    void addSceneReadyCallback(Task task) { p_tSceneReadyCallBack.push_back(std::move(task)); }
    bool isInRecoveryScene() const { return p_bIsRecoveryScene; }
    void setInRecoveryScene(bool recovering) { p_bIsRecoveryScene = recovering; }
    /// A point of the area of `logicId`, in the dungeon's coordinates.
    MysteryPoint tranAreaPosToDup(int64_t logicId, int x, int y) const;

    // ---- Graph
    /// The path from `from` to `to`, the destination first and the first step last; none without a way.
    std::optional<std::vector<int>> checkCanMoveToNode(int from, int to) const;
    bool checkNodeIsBlock(int node, bool nodeBlockOnly = false) const;
    void setNodeBlock(int node, int value);
    void retainEntityBlock(int node);
    void releaseEntityBlock(int node);
    void setPassNodeState(int node, MS_POS_NODE_STATE state);
    std::optional<MS_POS_NODE_STATE> getPosNodeState(int node) const;
    bool isPosAlReadyPass(int node) const;
    std::optional<bool> checkPosNodeState(int node, MS_POS_NODE_STATE state) const;
    void checkTolaunchLogicNodeByPos(int node);

    // ---- Logic
    void launchLogicNode(const MysteryProcess& process, int startAt = 0);
    MysteryLogicNode* getRunLogicNode(int64_t processId) const;
    bool isLogicNodeRunning(int64_t processId) const { return getRunLogicNode(processId) != nullptr; }
    void addRunLogicNode(std::unique_ptr<MysteryLogicNode> runner);
    void removeRunLogicNode(int64_t processId);
    void addAlreadyRunNodeId(int64_t processId) { p_tAlreadyRunNodeId.insert(processId); }
    bool isLogicNodeAlreadyRun(int64_t processId) const { return p_tAlreadyRunNodeId.contains(processId); }
    bool isLogicRunHistory(int64_t processId) const { return p_tHistoryLogicId.contains(processId); }
    void resumeAllLogicNode();
    void onLogicNodeComplete(int64_t processId);
    void addListenCondition(int64_t processId, const MysteryCondition& condition);
    void dispatchConditionListeners(MS_CONDITION_TYPE kind, const Value& event = {});
    /// The listeners of a kind, for the checks and the views.
    const std::map<int64_t, MysteryConditionListener>* getListeners(MS_CONDITION_TYPE kind) const;

    // ---- Entities
    void addEntity(const Ref<mysteryEntity>& entity, std::optional<int> x = {}, std::optional<int> y = {},
                   int blockNode = 0);
    void removeEntityByLogicId(int64_t logicId);
    mysteryEntity* getEntityByLogicId(int64_t logicId) const;
    void addEntityExtData(int64_t logicId, MS_ENTITY_STATE state, int disMiss);
    const EntityExtData* getEntityExtData(int64_t logicId) const;
    void updateEntityExtData(int64_t logicId, MS_ENTITY_STATE state, std::optional<int> disMiss = {});
    std::optional<bool> checkEntityState(int64_t logicId, MS_ENTITY_STATE state) const;
    int calcKillEntityCount() const;

    // ---- Players
    void setOwner(mysteryPlayer& player);
    mysteryPlayer* getOwner() const { return m_OwnerPlayer.get(); }
    /// The figure that instructions act on.
    mysteryPlayer* getCurOperPlayer() const { return getOwner(); }
    void onEntityMoveToNode(mysteryEntity& entity, int node);
    void updatMysteryePlayer(const std::vector<DupPlayerState>& players);

    // ---- Progress
    void addGetedAwardId(int64_t logicId) { p_tAlreadyGetAwardId.insert(logicId); }
    bool isAwardGeted(int64_t logicId) const { return p_tAlreadyGetAwardId.contains(logicId); }
    void addKilledMonster(const rec_mystery_kill& kill) { p_tAlreadKillMon[kill.logic_id] = kill; }
    const rec_mystery_kill* getKilledMonster(int64_t logicId) const;
    int getKillMonsterStar(int64_t logicId) const;
    void addInstructExcResult(int64_t logicId, int result) { p_tInsExcResult[logicId] = result; }
    std::optional<int> getInstructExcResult(int64_t logicId) const;
    void onGetDupAward(int64_t logicId);
    void setSoldierNum(int count) { p_nSoldier_num = count; }
    /// Left and total.
    std::pair<int, int> getSoldierNum() const { return {p_nSoldier_num, p_ttl_soldier}; }
    void updateLeftCount(int count) { p_nCurLeftCount = count; }
    int getLeftCount() const { return p_nCurLeftCount; }

    // ---- Items
    void addMysterItems(const std::vector<MysteryItemData>& items);
    void addMysterItem(const MysteryItemData& item);
    void delMysteryItems(const std::vector<MysteryItemData>& items);
    void delMysterItem(const MysteryItemData& item);
    std::vector<MysteryItemData> getMysteryItems() const;
    int getMysteryItemCount(int itemId) const;

    // ---- Saved key instructions, stories and pass conditions
    bool addSaveLogicId(int64_t logicId);
    bool delSaveLogicId(int64_t logicId);
    const std::vector<int64_t>& getSaveLogicList() const { return p_tSaveLogicList; }
    void setUniqueSaveIns(const std::string& key, int64_t logicId);
    void addPlayingStory(int64_t logicId, int storyId) { p_tPlayingStory[storyId] = logicId; }
    void removePlayingStory(int storyId);
    void checkPassCdn();
    const PassCdnData* getPassCdnDataByIdx(int position) const;
    std::optional<bool> getNecessaryCdnDone() const;
    bool checkInstanceFails();

private:
    std::vector<int> findNodePath(int from, int to) const;
    /// The rebuild's replays: the processes that were running, then the key instructions.
    void recoveryDupLogic();
    /// The rebuild's past events: deaths and gears' results.
    void recoveryLastLogicEvent();
    bool isPassCdnDone(const PassCdnData& condition) const;

    int p_nMysteryId;
    std::shared_ptr<const MysteryConfigHelper> p_config;
    bool m_bCostSoldier = false;
    bool m_bCostSteps = false;
    MS_INSTANCE_STATE p_nMysteryState = MS_INSTANCE_STATE::eInit;
    bool p_bScreenLocked = false;
    Ref<CCMysteryScene> p_oDupScene;
    bool m_bSceneAllReady = false;
    bool p_bIsRecoveryScene = false;
    std::vector<Task> p_tSceneReadyCallBack;
    std::map<int, const MysteryNode*> p_waitinglaunchNodePos;
    std::map<int64_t, std::unique_ptr<MysteryLogicNode>> p_tCurRunLogicNode;
    std::set<int64_t> p_tAlreadyRunNodeId;
    std::set<int64_t> p_tHistoryLogicId;
    std::vector<const MysteryProcess*> p_tWaitRunLoopLogic;
    std::map<MS_CONDITION_TYPE, std::map<int64_t, MysteryConditionListener>> p_tCurListenConditon;
    std::map<int, MS_POS_NODE_STATE> p_tAlreadyPassPosId;
    std::map<int, bool> p_tNodeIsBlock;
    std::map<int, int> p_tEntityBlock;
    std::map<int64_t, Ref<mysteryEntity>> p_tAllEntity;
    std::map<int64_t, Weak<mysteryPlayer>> p_tPlayerList;
    Weak<mysteryPlayer> m_OwnerPlayer;
    std::map<int64_t, EntityExtData> p_tEntityExtData;
    std::set<int64_t> p_tAlreadyGetAwardId;
    std::map<int64_t, rec_mystery_kill> p_tAlreadKillMon;
    std::map<int64_t, int> p_tInsExcResult;
    int p_nSoldier_num = 0;
    int p_ttl_soldier = 0;
    int p_nCurLeftCount = 0;
    std::map<int, MysteryItemData> p_tMysteryItems;
    std::vector<int64_t> p_tSaveLogicList;
    std::set<int64_t> p_tSaveLogicMap;
    std::map<std::string, int64_t> p_tUniqueSaveKeyIns;
    std::map<int, int64_t> p_tPlayingStory;
    std::vector<PassCdnData> p_tPassCdnList;
    std::vector<int64_t> p_tRecoveryRuningLogic;
    int p_nNeedFinishFlag = 0;
};
