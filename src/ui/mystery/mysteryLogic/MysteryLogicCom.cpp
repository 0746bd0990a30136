/*
 * Keeps at most one dungeon instance and stands between it, the server and the views. Entering
 * asks the server twice, first for entry and then for the state from which the instance is built.
 * Later requests go through reqDupInstanceMsg, which ignores replies meant for a replaced instance
 * and answers a refusal with a rebuild from the server's state. Pushes update the instance and
 * wake its condition listeners. Callbacks can empty m_oCurDupInstance, so it is tested again after
 * many of them, and instanceSerial_ tells an instance from its successor in code that runs later.
 */
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "data/LogicCom.h"
#include "data/TransSceneCom.h"
#include "engine/core/Log.h"
#include "types/GlobalEvent.h"
#include "types/MysteryType.h"
#include "ui/common/UIManager.h"
#include "ui/mystery/CCMysteryAttrTrigger.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/CCMysteryGetJade.h"
#include "ui/mystery/CCMysteryImagePuzzle.h"
#include "ui/mystery/CCMysterySelectAtt.h"
#include "ui/mystery/CCMysterySelectTrigger.h"
#include "ui/mystery/CCMysteryToolDescUI.h"
#include "ui/mystery/CCMysteryWordTrigger.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "util/sound_util.h"
#include "util/track_util.h"

GAME_MODULE(MysteryLogicCom)

namespace {

/// Counted refreshes after an enter before a refusal quits the dungeon.
constexpr int kMostRefreshes = 3;
/// How long a paused dungeon is kept in memory.
constexpr double kPausedKeepSeconds = 300;

}  // namespace

MysteryLogicCom::MysteryLogicCom() {
    registerPushHandlers();
    // The listeners are woken before the story is taken off the instance's playing list. The
    // instance is tested again after the dispatch because a listener may have ended it.
    registerEventListener(GlobalEvent::on_story_finish, [this](const Event& event) {
        const int storyId = event.data.value()["id"].asInt();
        dispatchDupCdnListeners(int(MS_CONDITION_TYPE::eStory_Finish), storyId);
        if (m_oCurDupInstance) m_oCurDupInstance->removePlayingStory(storyId);
    });
    registerEventListener(GlobalEvent::create_role_event,
                          [this] { dispatchDupCdnListeners(int(MS_CONDITION_TYPE::eCreate_Role_Finish)); });
}

// Called by the constructor and again by clear(), while the two event listeners are registered in
// the constructor alone. MysteryKillMonster and MysteryGearOpen are also sent as requests further
// down, so a change to either message concerns both its handler here and its reply callback.
void MysteryLogicCom::registerPushHandlers() {
    registerNetHandler(cmd::MysteryKillMonster, &MysteryLogicCom::handleMysteryKillMonster, true, true);
    registerNetHandler(cmd::MysteryGearOpen, &MysteryLogicCom::handleMysteryTriggerRes, true, true);
    registerNetHandler(cmd::MysterySoldierNum, &MysteryLogicCom::handleMysterySoldierNum, true, true);
    registerNetHandler(cmd::MysteryLeftCount, &MysteryLogicCom::handleMysteryLeftCount, true, true);
    registerNetHandler(cmd::MysteryPlayerUpdate, &MysteryLogicCom::handleMysteryPlayerUpdate, true, true);
    registerNetHandler(cmd::MysteryUpdateItem, &MysteryLogicCom::handleMysteryUpdateItem, true, true);
}

void MysteryLogicCom::clear() {
    // The instance is forgotten without its leaving steps, and its scene goes with it: a logout from a fight keeps
    // the main scene under the fight's, and a scene left there would hear the next run's events.
    if (m_oCurDupInstance) std::exchange(m_oCurDupInstance, {})->destroy();
    // Callers hold configs through shared pointers, so a helper still in use outlives the emptied
    // cache.
    m_tAllConfigMap.clear();
    registerPushHandlers();
    m_nCurDupRefreshCount = 0;
    // A refresh that was still waiting would otherwise leave the flag set, and refreshDup would
    // return before asking for a new state.
    refreshPending_ = false;
    unschedule(pauseTimer_);
}

// Answers 0 when there is no instance, so 0 can't serve as a dungeon id.
int MysteryLogicCom::getCurMysteryId() const {
    return m_oCurDupInstance ? m_oCurDupInstance->getDupId() : 0;
}

// Nullopt means that no dungeon is loaded, which callers can tell apart from a dungeon whose item
// list is empty.
std::optional<std::vector<MysteryItemData>> MysteryLogicCom::getCurMysteryItems() const {
    if (!m_oCurDupInstance) return std::nullopt;
    return m_oCurDupInstance->getMysteryItems();
}

std::optional<int> MysteryLogicCom::getCurMysteryItemCount(int itemId) const {
    if (!m_oCurDupInstance) return std::nullopt;
    return m_oCurDupInstance->getMysteryItemCount(itemId);
}

// Loads each dungeon's config once and shares it until clear(). A failed load isn't stored, so the
// next call for the same id tries again.
std::shared_ptr<const MysteryConfigHelper> MysteryLogicCom::loadMysteryDupConfig(int dungeonId) {
    if (const auto cached = m_tAllConfigMap.find(dungeonId); cached != m_tAllConfigMap.end()) return cached->second;
    std::shared_ptr<const MysteryConfigHelper> loaded = MysteryConfigHelper::load(dungeonId);
    if (!loaded) return nullptr;
    m_tAllConfigMap[dungeonId] = loaded;
    return loaded;
}

// An instance that already exists is resumed as it is, and both arguments are ignored. A caller
// that wants the given state applied has to drop the old instance first, as refreshDup does.
void MysteryLogicCom::createSingleInstance(int dungeonId, const MysteryDupState& state) {
    if (m_oCurDupInstance) {
        resumeDup();
        return;
    }
    // The member is set before start() and enter(), so code that these two run can already find
    // the instance through this module.
    m_oCurDupInstance = std::make_unique<MysteryInstance>(dungeonId);
    // Gives each instance its own number. Requests and scene callbacks copy it and compare later:
    // a callback that noted 4 does nothing once instance 5 has taken over, even if both are runs
    // of the same dungeon.
    ++instanceSerial_;
    m_oCurDupInstance->start();
    m_oCurDupInstance->enter(state);
}

// With stayInScene the instance is destroyed at once and no switch to the home scene is asked for.
// Without it the player is sent home, and the instance is normally destroyed when that switch
// completes.
void MysteryLogicCom::exitSingleInstance(bool stayInScene) {
    if (!m_oCurDupInstance) return;
    unschedule(pauseTimer_);
    if (stayInScene) {
        // The exchange empties the member before destroy() runs, so anything called from there
        // sees no current instance. The temporary pointer keeps the object alive until destroy()
        // has returned.
        std::exchange(m_oCurDupInstance, {})->destroy();
        Game.transSceneCom->leaveFromScene(Place::Mystery);
        return;
    }
    // The scene service completes only a real switch: already at home, the instance goes at once.
    if (Game.transSceneCom->getCurScemeName() == Place::Home || Game.uiManager->isOpen(Place::Home)) {
        std::exchange(m_oCurDupInstance, {})->destroy();
        Game.transSceneCom->transToScene(Place::Home);
        return;
    }
    // Until the switch completes the instance stays current, and the getters go on answering for
    // it. A new dungeon may be built in that time, so the serial is copied now and compared in the
    // callback.
    Game.transSceneCom->transToScene(Place::Home, {}, {this, [this, leaving = instanceSerial_] {
                                                           // Only the instance that was left, if it is still here.
                                                           if (!m_oCurDupInstance || instanceSerial_ != leaving) return;
                                                           std::exchange(m_oCurDupInstance, {})->destroy();
                                                       }});
}

// Answers true only if this call did the pausing. A missing instance and one that isn't running,
// for example because it is paused already, both give false.
bool MysteryLogicCom::tryToPauseDup() {
    if (!m_oCurDupInstance || !m_oCurDupInstance->isRuning()) return false;
    m_oCurDupInstance->pause();
    return true;
}

// Starts the countdown to discarding the instance. It has an effect only after a successful pause.
void MysteryLogicCom::leaveSceneAfterPause() {
    if (!m_oCurDupInstance || !m_oCurDupInstance->isPausing()) return;
    startPauseTimer();
}

void MysteryLogicCom::startPauseTimer() {
    // A second call replaces the running timer, so the full 300 seconds count from the latest one.
    unschedule(pauseTimer_);
    pauseTimer_ = doSthDelay(
        [this] {
            // The timer has fired, so its handle is cleared before exitSingleInstance unschedules
            // pauseTimer_. The state is tested again because the instance may have been resumed or
            // dropped since the timer was set.
            pauseTimer_ = {};
            if (m_oCurDupInstance && m_oCurDupInstance->isPausing()) exitSingleInstance(true);
        },
        kPausedKeepSeconds);
}

// Resumes the instance in memory or, if there is none, loads the dungeon that the server still has
// running. In the first case onResumed runs before the return, in the second only after a state
// with a nonzero id has arrived. True therefore means resumed or asked for, and false means that
// there is nothing to resume.
bool MysteryLogicCom::resumeDup(Task onResumed) {
    if (m_oCurDupInstance) {
        unschedule(pauseTimer_);
        m_oCurDupInstance->resume();
        onResumed();
        return true;
    }
    const int running = Game.mysteryCom->getCurRunningId();
    if (running == 0) return false;
    reqLoadMysteryDupData(running, {this, [this, running, onResumed](const MysteryDupState& state) {
                                        createSingleInstance(running, state);
                                        onResumed();
                                    }});
    return true;
}

// Stops the instance and rebuilds it from the server's state. The limit is tested on every call
// that gets past the pending check, but only counted refreshes raise the number. Starting from 0,
// three counted rebuilds bring it to 3, and the next refresh quits the dungeon instead.
void MysteryLogicCom::refreshDup(bool counted) {
    if (!m_oCurDupInstance) return;
    // Stopping comes before the pending check, so the instance is halted even when this call asks
    // for nothing because a rebuild is under way.
    m_oCurDupInstance->stop();
    // One rebuild at a time: the refusals of one burst ask for the same state.
    if (refreshPending_) return;
    if (m_nCurDupRefreshCount >= kMostRefreshes) {
        reqQuitMysteryDup();
        m_nCurDupRefreshCount = 0;
        return;
    }
    const int dungeonId = m_oCurDupInstance->getDupId();
    refreshPending_ = true;
    request(cmd::MysteryLoadData, {dungeonId},
            [this, dungeonId, counted](const MysteryDupState& state) {
                // Cleared before the early return, because a state with id 0 must not block later
                // refreshes. The failure callback of the request clears it for the same reason.
                refreshPending_ = false;
                if (state.id == 0 || !m_oCurDupInstance) return;
                // The old instance has to go first, otherwise createSingleInstance would merely
                // resume it and ignore the fresh state. Passing true avoids the trip to the home
                // scene, which would keep the instance until the switch was done.
                exitSingleInstance(true);
                createSingleInstance(dungeonId, state);
                if (counted) ++m_nCurDupRefreshCount;
                Game.notify(cmd::MysteryLoadData, state);
            },
            {this, [this] { refreshPending_ = false; }});
}

void MysteryLogicCom::dispatchDupCdnListeners(int kind, const Value& event) {
    if (m_oCurDupInstance) m_oCurDupInstance->dispatchConditionListeners(MS_CONDITION_TYPE(kind), event);
}

// ---- Requests

void MysteryLogicCom::reqEnterMysteryDup(int dungeonId, Task onLoaded) {
    // The state is asked for only after the server has accepted the entry. A nonzero code, or a
    // state with id 0, ends the chain without calling onLoaded.
    request(cmd::MysteryEnter, {dungeonId}, [this, dungeonId, onLoaded](const CodeReply& reply) {
        if (reply.code != 0) return;
        request(cmd::MysteryLoadData, {dungeonId}, [this, dungeonId, onLoaded](const MysteryDupState& state) {
            if (state.id == 0) return;
            createSingleInstance(dungeonId, state);
            // A completed entry gives back the full number of refreshes. The ones made by
            // refreshDup don't pass through here and keep adding up.
            m_nCurDupRefreshCount = 0;
            onLoaded();
            Game.notify(cmd::MysteryLoadData, state);
        });
    });
}

// Leaves the dungeon on the server and then locally. keepInstance and onQuit count only when the
// server accepts: with no running dungeon, or after a refusal, the instance is left anyway and
// onQuit isn't called.
void MysteryLogicCom::reqQuitMysteryDup(bool keepInstance, Task onQuit) {
    if (Game.mysteryCom->getCurRunningId() == 0) {
        exitSingleInstance();
        return;
    }
    request(cmd::MysteryQuit, {0}, [this, keepInstance, onQuit](const CodeReply& reply) {
        if (reply.code != 0) {
            exitSingleInstance();
            return;
        }
        if (!keepInstance) exitSingleInstance();
        onQuit();
    });
}

// Fetches a state without building anything itself. onState runs before the notification, so an
// instance created there already exists when listeners of MysteryLoadData hear of it.
void MysteryLogicCom::reqLoadMysteryDupData(int dungeonId, StateDone onState) {
    request(cmd::MysteryLoadData, {dungeonId}, [onState](const MysteryDupState& state) {
        if (state.id == 0) return;
        onState(state);
        Game.notify(cmd::MysteryLoadData, state);
    });
}

// The common path for requests of a running instance. If there is none, or it is paused or
// stopped, the message is dropped and neither callback runs, so callers can't count on an answer.
template <class Reply>
void MysteryLogicCom::reqDupInstanceMsg(const Command<Reply>& command, const Payload& payload,
                                        std::function<void(const Reply&)> onSuccess,
                                        std::function<void(const Reply&)> onError) {
    if (!m_oCurDupInstance || !m_oCurDupInstance->isRuning()) return;
    const int sender = instanceSerial_;
    // The id is copied because the reply comes after this call has returned, when the command
    // reference may no longer be valid.
    const int commandId = command.id;
    request(command, payload, [this, sender, commandId, onSuccess, onError](const Reply& reply) {
        // A reply that comes after its instance was replaced speaks of a dungeon that is no more.
        if (!m_oCurDupInstance || instanceSerial_ != sender) return;
        if (reply.code != 0) {
            // onError runs before the refresh, while the instance that sent the request has not
            // yet been stopped by it.
            if (onError) onError(reply);
            if (debugLevel() > 1) printInfo("reqDupInstanceMsg=============>>%d<<===========", commandId);
            // A refusal is taken as a sign that client and server disagree on the state, so the
            // instance is rebuilt. It is counted, which keeps a request that is refused after
            // every rebuild from looping forever.
            refreshDup(true);
            return;
        }
        if (onSuccess) onSuccess(reply);
    });
}

void MysteryLogicCom::reqPlayerMove(const std::vector<int>& path, Task onDone) {
    reqDupInstanceMsg<CodeReply>(cmd::MysteryPlayerMove, {counted(path)}, [onDone](const CodeReply&) { onDone(); });
}

void MysteryLogicCom::reqMysteryGetAward(int64_t logicId, Task onDone) {
    reqDupInstanceMsg<CodeReply>(cmd::MysteryGetAward, {logicId}, [this, logicId, onDone](const CodeReply& reply) {
        if (!m_oCurDupInstance) return;
        onDone();
        m_oCurDupInstance->onGetDupAward(logicId);
        Game.notify(cmd::MysteryGetAward, reply);
    });
}

// A refused kill ends in the refresh and never reaches done, so the code passed to it is 0.
void MysteryLogicCom::reqMysteryKillMonster(int64_t logicId, Done done) {
    reqDupInstanceMsg<s2c_mystery_kill_monster>(cmd::MysteryKillMonster, {logicId},
                                                [this, done](const s2c_mystery_kill_monster& reply) {
                                                    if (m_oCurDupInstance) done(reply.code);
                                                });
}

void MysteryLogicCom::reqMysteryGearOpen(int64_t logicId, const std::vector<int64_t>& answers, GearDone onDone) {
    reqDupInstanceMsg<s2c_mystery_trigger_res>(cmd::MysteryGearOpen, {logicId, counted(answers)},
                                               [this, onDone](const s2c_mystery_trigger_res& reply) {
                                                   if (!m_oCurDupInstance) return;
                                                   onDone(reply);
                                                   // The callback may have ended the instance, so it is
                                                   // tested again before it is asked about steps.
                                                   if (m_oCurDupInstance && m_oCurDupInstance->isCostSteps())
                                                       Game.tipMsg(stringCfgCom.content("mystery_dup_tips12"));
                                               });
}

void MysteryLogicCom::reqAddKeyInstruct(int64_t logicId) {
    // Tested here although reqDupInstanceMsg does so too: addSaveLogicId changes the instance's
    // own record, and if the message were dropped afterwards, the server would not learn of the
    // change.
    if (!m_oCurDupInstance || !m_oCurDupInstance->isRuning()) return;
    if (m_oCurDupInstance->addSaveLogicId(logicId)) reqDupInstanceMsg<CodeReply>(cmd::MysteryAddKeyInstruct, {logicId});
}

void MysteryLogicCom::reqDelKeyInstruct(int64_t logicId) {
    if (!m_oCurDupInstance || !m_oCurDupInstance->isRuning()) return;
    // The request goes out only if delSaveLogicId answers true, so the instance's record decides
    // whether the server needs to be told.
    if (m_oCurDupInstance->delSaveLogicId(logicId)) reqDupInstanceMsg<CodeReply>(cmd::MysteryDelKeyInstruct, {logicId});
}

void MysteryLogicCom::reqUpdateEntity(int64_t logicId, int x, int y) {
    reqDupInstanceMsg<CodeReply>(cmd::MysteryUpdateEntity, {logicId, x, y});
}

void MysteryLogicCom::reqAddPassedNode(int nodeId) {
    // The node is marked as passed only once the server has accepted it. After a refusal the
    // rebuild brings the server's view instead.
    reqDupInstanceMsg<CodeReply>(cmd::MysteryAddPassedNode, {nodeId}, [this, nodeId](const CodeReply&) {
        if (m_oCurDupInstance) m_oCurDupInstance->setPassNodeState(nodeId, MS_POS_NODE_STATE::ePass);
    });
}

void MysteryLogicCom::reqCheckMysteryCondition(int64_t logicId) {
    // Nothing is left to do on success. On a refusal the tip with the logic id appears only at a
    // debug level above 1, and the refresh follows in either case.
    reqDupInstanceMsg<CodeReply>(cmd::MysteryCheckCondition, {logicId}, {}, [logicId](const CodeReply&) {
        if (debugLevel() > 1) Game.tipMsg(stringCfgCom.contentfmt("mystery_dup_tips5", logicId));
    });
}

void MysteryLogicCom::reqCheckMysteryInstruction(int64_t logicId) {
    reqDupInstanceMsg<s2c_mystery_check_instruction>(
        cmd::MysteryCheckInstruction, {logicId}, {}, [logicId](const s2c_mystery_check_instruction& reply) {
            if (debugLevel() >= 1) Game.tipMsg(stringCfgCom.contentfmt("mystery_dup_tips4", logicId));
            // This tip doesn't depend on the debug level. It names the condition that failed, and
            // an id of 0 or less shows nothing.
            if (reply.err_con_id > 0) Game.tipMsg(stringCfgCom.contentfmt("mystery_dup_tips5", reply.err_con_id));
        });
}

void MysteryLogicCom::reqAddRunedLogicNode(int64_t logicId) {
    reqDupInstanceMsg<CodeReply>(cmd::MysteryAddRunedLogic, {logicId});
}

void MysteryLogicCom::reqAddRunningLogicNode(int64_t logicId) {
    reqDupInstanceMsg<CodeReply>(cmd::MysteryAddRunningLogic, {logicId});
}

void MysteryLogicCom::reqDelRunningLoigc(int64_t logicId) {
    reqDupInstanceMsg<s2c_del_mystery_running_logic>(cmd::MysteryDelRunningLogic, {logicId});
}

// ---- Pushes

void MysteryLogicCom::handleMysteryKillMonster(const s2c_mystery_kill_monster& push) {
    if (!m_oCurDupInstance) return;
    // A push with an error code halts the instance and records no kill. It doesn't ask for a
    // rebuild itself.
    if (push.code != 0) {
        m_oCurDupInstance->stop();
        return;
    }
    m_oCurDupInstance->addKilledMonster({push.logic_id, push.star});
}

void MysteryLogicCom::handleMysteryTriggerRes(const s2c_mystery_trigger_res& push) {
    if (!m_oCurDupInstance || push.code != 0) return;
    // The result is stored before the pass condition is checked and the listeners are woken, so
    // that both can already find it.
    m_oCurDupInstance->addInstructExcResult(push.logic_id, push.res);
    m_oCurDupInstance->checkPassCdn();
    const MysteryInstruct* instruct = m_oCurDupInstance->getConfig().getInstructByConfig(push.logic_id);
    if (!instruct) return;
    const Value event = Value::map({{"logicId", push.logic_id}, {"res", push.res}});
    if (instruct->type == int(MS_INSTRUCT_TYPE::eGen_Com_Trigger)) {
        // One result can satisfy two kinds of condition. The instance is tested between the two
        // dispatches because the first may have ended it.
        m_oCurDupInstance->dispatchConditionListeners(MS_CONDITION_TYPE::eAtt_Trigger, event);
        if (m_oCurDupInstance) m_oCurDupInstance->dispatchConditionListeners(MS_CONDITION_TYPE::eTrigger_Or_Res, event);
    } else if (instruct->type == int(MS_INSTRUCT_TYPE::eGen_Random_Num)) {
        m_oCurDupInstance->dispatchConditionListeners(MS_CONDITION_TYPE::eCompare_Random_num, event);
    }
}

void MysteryLogicCom::handleMysterySoldierNum(const s2c_mystery_soldier_num& push) {
    if (!m_oCurDupInstance) return;
    m_oCurDupInstance->setSoldierNum(push.soldier_num);
    // Running out of soldiers loses only those dungeons that spend them. In others a count of 0 is
    // stored and play goes on.
    if (push.soldier_num <= 0 && m_oCurDupInstance->isCostSoldier()) {
        tryToPauseDup();
        // The id is copied because the result view may open much later, when the instance could be
        // gone.
        const int dungeonId = m_oCurDupInstance->getDupId();
        // The last soldiers can fall in a fight, so the result waits in the command queue until
        // the current scene is no longer BATTLE.
        Game.logicCom->addCmd(
            {this, [] { return Game.getScenceIdx() != SCENCE_ID::BATTLE; }},
            {this, [this, dungeonId] { openMysteryDupResult({.mysteryId = dungeonId, .bOutOfSoldierNum = true}); }});
    }
    m_oCurDupInstance->checkPassCdn();
}

void MysteryLogicCom::handleMysteryLeftCount(const s2c_mystery_left_count& push) {
    if (!m_oCurDupInstance) return;
    m_oCurDupInstance->updateLeftCount(push.left_count);
    // A count of 0 still lets the player go on. Only a negative one, such as -1, pauses the
    // dungeon and opens the result.
    if (push.left_count < 0) {
        tryToPauseDup();
        openMysteryDupResult({.mysteryId = m_oCurDupInstance->getDupId(), .bOutOfLeftCount = true});
    }
}

void MysteryLogicCom::handleMysteryPlayerUpdate(const s2c_mystery_player_update& push) {
    if (m_oCurDupInstance) m_oCurDupInstance->updatMysteryePlayer(push.info);
}

void MysteryLogicCom::handleMysteryUpdateItem(const s2c_mystery_update_item& push) {
    if (!m_oCurDupInstance) return;
    m_oCurDupInstance->addMysterItems(push.new_list);
    m_oCurDupInstance->delMysteryItems(push.del_list);
    // The events follow the change to the instance, so a listener that reads the item list sees
    // the new state. An empty list sends no event.
    if (!push.new_list.empty()) Game.dispatchCustomEvent(GlobalEvent::MYSTERY_ADD_NEW_ITEM, push.new_list);
    if (!push.del_list.empty()) Game.dispatchCustomEvent(GlobalEvent::MYSTERY_DEL_ITEM, push.del_list);
}

// ---- Views

void MysteryLogicCom::openMysteryDupResult(const MysteryResultParams& params) {
    // Tracking needs the current instance for its id, but the result view opens without one too. A
    // dungeon with no config row is tracked under an empty name.
    if (m_oCurDupInstance && m_oCurDupInstance->getDupId() > 0) {
        const int id = m_oCurDupInstance->getDupId();
        const MysteryRow* row = MysteryConfig.find(id);
        track_util::pushActionTrack(TRACK_SYS_ID::Mystery,
                                    params.bVictory ? TRACK_TYPE::eMystery_win : TRACK_TYPE::eMystery_lose,
                                    {id, row ? row->name : std::string()});
    }
    make<CCMysteryDupResultUI>(params)->addToScene(UIZorder::UILayer);
}

// The view receives the result callback by move. The puzzle, word and select triggers below follow
// the same pattern, each with its own config id.
void MysteryLogicCom::openAttTriggerUI(int64_t logicId, int trialId, GearResult onResult) {
    openView<CCMysteryAttrTrigger>(logicId, trialId, std::move(onResult));
}

void MysteryLogicCom::openAttTriggerSelectUI(MysterySelectAttParams params) {
    openView<CCMysterySelectAtt>(std::move(params));
}

void MysteryLogicCom::openImgPuzzleUi(int64_t logicId, int puzzleId, GearResult onResult) {
    openView<CCMysteryImagePuzzle>(logicId, puzzleId, std::move(onResult));
}

void MysteryLogicCom::openWordTrigger(int64_t logicId, int questionId, GearResult onResult) {
    openView<CCMysteryWordTrigger>(logicId, questionId, std::move(onResult));
}

void MysteryLogicCom::openSelectTrigger(int64_t logicId, int questionId, GearResult onResult) {
    openView<CCMysterySelectTrigger>(logicId, questionId, std::move(onResult));
}

void MysteryLogicCom::openMysteryToolDescUI(int itemId) {
    openView<MysteryToolDescUI>(itemId);
}

void MysteryLogicCom::openGetJadeUI(int awardId, const std::string& text) {
    common_util::playSoundByConfig("mystery_moon2");
    openView<CCMysteryGetJade>(awardId, text);
}
