#pragma once

#include <map>
#include <memory>

#include "lib/BaseCom.h"
#include "protocol/mystery.h"

class MysteryConfigHelper;
class MysteryInstance;

/// How a dungeon run ended, for its result view; at most one flag is set.
struct MysteryResultParams {
    int mysteryId = 0;
    bool bVictory = false;
    bool bOutOfLeftCount = false;
    bool bOutOfSoldierNum = false;
};

/// What the attendant trial's selection view is opened with.
struct MysterySelectAttParams {
    std::vector<int> tRecommend;
    std::vector<int> tSelectList;
    int maxCont = 0;
    Callback<void(const std::vector<int>&)> cb;
};

/// Runs the exploration dungeons: loads their data, holds the one running instance, and is the one channel of its
/// messages with the server. Any refused instance message rebuilds the instance from the server's state, three times
/// after an enter; the fourth quits.
class MysteryLogicCom : public BaseCom {
public:
    using KillDone = Callback<void(const s2c_mystery_kill_monster&)>;
    using GearDone = Callback<void(const s2c_mystery_trigger_res&)>;
    using StateDone = Callback<void(const MysteryDupState&)>;
    using GearResult = Callback<void(int result)>;

    MysteryLogicCom();
    void clear() override;

    MysteryInstance* getCurInstance() const { return m_oCurDupInstance.get(); }
    int getCurMysteryId() const;
    std::optional<std::vector<MysteryItemData>> getCurMysteryItems() const;
    std::optional<int> getCurMysteryItemCount(int itemId) const;
    /// Loaded once a login; nothing without such a dungeon.
    std::shared_ptr<const MysteryConfigHelper> loadMysteryDupConfig(int dungeonId);
    /// The next load reads the dungeon's files again, as after the dungeon editor has written them.
    void forgetDupConfig(int dungeonId) { m_tAllConfigMap.erase(dungeonId); }
    void createSingleInstance(int dungeonId, const MysteryDupState& state);
    /// Without `stayInScene`, by way of the home view.
    void exitSingleInstance(bool stayInScene = false);
    /// True when a running instance was paused.
    bool tryToPauseDup();
    /// A paused instance left so stays for 300 seconds.
    void leaveSceneAfterPause();
    bool resumeDup(Task onResumed = {});
    /// Rebuilds the instance from the server's state; `counted` after a refusal.
    void refreshDup(bool counted = false);
    void dispatchDupCdnListeners(int kind, const Value& event = {});
    int getRefreshCount() const { return m_nCurDupRefreshCount; }

    // ---- Requests
    /// `onLoaded` once the instance is there.
    void reqEnterMysteryDup(int dungeonId, Task onLoaded = {});
    void reqQuitMysteryDup(bool keepInstance = false, Task onQuit = {});
    void reqLoadMysteryDupData(int dungeonId, StateDone onState = {});
    void reqPlayerMove(const std::vector<int>& path, Task onDone = {});
    void reqMysteryGetAward(int64_t logicId, Task onDone = {});
    /// Fights the monster of an exploration node (32202); `done` gets the reply's code.
    void reqMysteryKillMonster(int64_t logicId, Done done = {});
    void reqMysteryGearOpen(int64_t logicId, const std::vector<int64_t>& answers, GearDone onDone = {});
    void reqAddKeyInstruct(int64_t logicId);
    void reqDelKeyInstruct(int64_t logicId);
    void reqUpdateEntity(int64_t logicId, int x, int y);
    void reqAddPassedNode(int nodeId);
    void reqCheckMysteryCondition(int64_t logicId);
    void reqCheckMysteryInstruction(int64_t logicId);
    void reqAddRunedLogicNode(int64_t logicId);
    void reqAddRunningLogicNode(int64_t logicId);
    void reqDelRunningLoigc(int64_t logicId);

    // ---- Views
    void openMysteryDupResult(const MysteryResultParams& params);
    void openAttTriggerUI(int64_t logicId, int trialId, GearResult onResult);
    void openAttTriggerSelectUI(MysterySelectAttParams params);
    void openImgPuzzleUi(int64_t logicId, int puzzleId, GearResult onResult);
    void openWordTrigger(int64_t logicId, int questionId, GearResult onResult);
    void openSelectTrigger(int64_t logicId, int questionId, GearResult onResult);
    void openMysteryToolDescUI(int itemId);
    void openGetJadeUI(int awardId, const std::string& text);

private:
    /// Sends only while the instance runs; a refusal rebuilds it.
    template <class Reply>
    void reqDupInstanceMsg(const Command<Reply>& command, const Payload& payload,
                           std::function<void(const Reply&)> onSuccess = {},
                           std::function<void(const Reply&)> onError = {});
    void registerPushHandlers();
    void startPauseTimer();

    void handleMysteryKillMonster(const s2c_mystery_kill_monster& push);
    void handleMysteryTriggerRes(const s2c_mystery_trigger_res& push);
    void handleMysterySoldierNum(const s2c_mystery_soldier_num& push);
    void handleMysteryLeftCount(const s2c_mystery_left_count& push);
    void handleMysteryPlayerUpdate(const s2c_mystery_player_update& push);
    void handleMysteryUpdateItem(const s2c_mystery_update_item& push);

    std::unique_ptr<MysteryInstance> m_oCurDupInstance;
    std::map<int, std::shared_ptr<const MysteryConfigHelper>> m_tAllConfigMap;
    int m_nCurDupRefreshCount = 0;
    /// Counts the instances made, so that a late reply knows whether it speaks of the present one.
    int instanceSerial_ = 0;
    /// A refresh waits for its 32102; a second one is not sent meanwhile.
    bool refreshPending_ = false;
    /// The one timer that drops a paused instance; a resume cancels it.
    TimerId pauseTimer_ = {};
};
