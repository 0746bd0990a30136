/*
 * Runs one play-through of a dungeon: its map graph, the processes that scripts run on it, its
 * entities and the player's progress. start sets the state and the list of nodes waiting to
 * launch; enter then builds the scene, restores the saved state and replays what was under way.
 * After that, arrivals at nodes launch nearby processes, which register conditions, and
 * dispatchConditionListeners passes events to them until they complete. Launching and dispatching
 * do nothing unless the run is in its running state, so start must come before enter, and pause
 * holds both back until resume.
 */
#include "ui/mystery/mysteryLogic/MysteryInstance.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "data/GameCom.h"
#include "data/TransSceneCom.h"
#include "engine/core/Error.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "engine/core/Services.h"
#include "engine/scene/DepthSorter.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConditionHandler.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstructHandler.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicNode.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"

namespace {

/// Processes of nodes within this distance of an arrival are launched with it.
constexpr double kLaunchDistance = 3000;
/// A saved entity position this close to where its instruction places it is left as placed.
constexpr double kSavedPosTolerance = 10;

}  // namespace

// A dungeon without data is an error, whereas one without a MysteryConfig row is allowed and
// leaves both cost flags at their defaults.
MysteryInstance::MysteryInstance(int mysteryId)
    : p_nMysteryId(mysteryId), p_config(Game.mysteryLogicCom->loadMysteryDupConfig(mysteryId)) {
    if (!p_config) fail("exploration dungeon %d has no data", mysteryId);
    if (const MysteryRow* row = MysteryConfig.find(mysteryId)) {
        m_bCostSoldier = row->cost_soldier > 0;
        m_bCostSteps = row->cost_steps > 0;
    }
}

MysteryInstance::~MysteryInstance() = default;

// ---- Life

void MysteryInstance::start() {
    p_nMysteryState = MS_INSTANCE_STATE::eRuning;
    // This is the instance's own copy of the node map. checkTolaunchLogicNodeByPos erases nodes
    // from it as they launch, without touching the shared config.
    p_waitinglaunchNodePos = p_config->getAllNodePosConfig();
}

void MysteryInstance::enter(const MysteryDupState& state) {
    // The scene has to exist before loadData, because addEntity puts an entity into the scene only
    // if there is one.
    if (!p_oDupScene) p_oDupScene = make<CCMysteryScene>(*this);
    loadData(state);
    Game.transSceneCom->transToScene(Place::Mystery, {},
                                     {p_oDupScene.get(), [scene = p_oDupScene.get()] { scene->addToScene(); }});
    // The scene is ready as soon as it is built; the switch to it may take a while.
    onDupSceneReady();
}

// Restores the saved record in an order that later steps depend on: progress first, then entities,
// then node blocks and instruction results, then the players, whose followers are looked up among
// the entities already placed. Running processes are only noted here; recoveryDupLogic starts them
// once the scene is ready.
void MysteryInstance::loadData(const MysteryDupState& state) {
    // Set before the passed nodes, so that a last position that is also in passed_pos ends as
    // ePass rather than eWalk.
    setPassNodeState(state.last_pos, MS_POS_NODE_STATE::eWalk);
    p_nSoldier_num = state.soldier_num;
    p_ttl_soldier = state.ttl_soldier;
    p_nCurLeftCount = state.left_count;
    for (int node : state.passed_pos) setPassNodeState(node, MS_POS_NODE_STATE::ePass);
    for (int64_t logicId : state.key_ins_list) addSaveLogicId(logicId);
    for (int64_t logicId : state.got_award) addGetedAwardId(logicId);
    for (const rec_mystery_kill& kill : state.killed_monster) addKilledMonster(kill);
    for (const DupEntityState& record : state.entity_list) {
        if (record.dis_miss != 0) {
            // Gone: never placed again.
            addEntityExtData(record.logic_id, MS_ENTITY_STATE::eDie, record.dis_miss);
            continue;
        }
        // The entity is not built from the record. Its instruction's handler is run again to place
        // it, and the record then corrects its position and block node. Records whose instruction
        // is no longer in the config are skipped.
        const MysteryInstruct* instruct = p_config->getInstructByConfig(record.logic_id);
        if (!instruct) continue;
        if (const MysteryInstructHandler::Handler handler = MysteryInstructHandler::getFuncByType(instruct->type)) {
            handler(*this, *instruct);
        }
        mysteryEntity* entity = getEntityByLogicId(record.logic_id);
        if (!entity) continue;
        // Where its instruction placed it, unless it has moved away since.
        if (std::abs(entity->getPositionX() - record.x) > kSavedPosTolerance ||
            std::abs(entity->getPositionY() - record.y) > kSavedPosTolerance) {
            // Either axis beyond the tolerance moves both. Placed at (100, 50), a record of (108,
            // 50) changes nothing, while (111, 50) moves the entity there.
            entity->setPosition({double(record.x), double(record.y)});
        }
        entity->setBlockPosId(record.block);
    }
    for (int node : state.block_list) setNodeBlock(node, 1);
    for (const rec_mystery_ins_res& result : state.ins_res_list) addInstructExcResult(result.logic_id, result.res);
    const std::optional<int64_t> ownId = Game.playerDB->getPlayerUid();
    for (const DupPlayerState& record : state.players) {
        const Ref<mysteryPlayer> figure = make<mysteryPlayer>(
            MS_ENTITY_TYPE::ePlayer, record.player_id,
            Value::map({{"nGender", Game.playerDB->getGender()}, {"name", Game.playerDB->getPlayerName()}}));
        // A saved position of 0 means no node, so the player starts at the dungeon's entrance.
        const int node = record.pos != 0 ? record.pos : p_config->getEnterNodeId();
        const std::optional<MysteryPoint> at = p_config->getNodePos(node);
        if (!at) break;
        addEntity(figure, at->x, at->y);
        figure->updateCurState(record.state, record.state_left_step);
        for (int64_t follower : record.followers) {
            if (mysteryEntity* entity = getEntityByLogicId(follower)) figure->addFollower(*entity);
        }
        if (ownId && record.player_id == *ownId) setOwner(*figure);
        // The arrival waits for onDupSceneReady, so that prefix processes and recovered ones are
        // running before it launches others and dispatches ePlayer_Move_To. The weak pointer skips
        // a figure that has gone by then.
        addSceneReadyCallback({Game.mysteryLogicCom.get(), [this, player = Weak<mysteryPlayer>(figure.get()), node] {
                                   if (player) onEntityMoveToNode(*player, node);
                               }});
    }
    for (int64_t processId : state.runed_logic) addAlreadyRunNodeId(processId);
    for (int64_t processId : state.runed_logic_his) p_tHistoryLogicId.insert(processId);
    p_tRecoveryRuningLogic = state.running_logic;
    addMysterItems(state.items);
}

// The order of the steps matters: prefix processes and recovered ones start first, then the
// waiting callbacks bring the players to their nodes, and only then are old events repeated, when
// the listeners for them have been registered.
void MysteryInstance::onDupSceneReady() {
    m_bSceneAllReady = true;
    if (p_oDupScene && getOwner()) p_oDupScene->focusOnMap(getOwner()->getPosition());
    for (const MysteryProcess* process : p_config->getAllPreFixLogicNode()) launchLogicNode(*process);
    recoveryDupLogic();
    for (Task& callback : std::exchange(p_tSceneReadyCallBack, {})) callback();
    recoveryLastLogicEvent();
    // The pass conditions are evaluated once here without an event, so that checkPassCdn reports
    // changes from this point on rather than the restored state.
    p_tPassCdnList.clear();
    if (const MysteryRow* row = MysteryConfig.find(p_nMysteryId)) {
        for (const std::vector<int>& pair : row->condition) {
            // An entry needs a type and a value. One that is shorter is dropped and takes up no
            // position in the list.
            if (pair.size() < 2) continue;
            PassCdnData condition{.type = MS_PASS_CDN_TYPE(pair[0]), .val = pair[1]};
            condition.done = isPassCdnDone(condition);
            p_tPassCdnList.push_back(condition);
        }
    }
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_SCENE_READY);
    // Comes last because a restored run may already be out of soldiers or steps, in which case it
    // is paused and its result opened.
    checkInstanceFails();
}

void MysteryInstance::recoveryDupLogic() {
    // While this flag is set, dispatchConditionListeners passes over the listeners of loop
    // processes.
    p_bIsRecoveryScene = true;
    // The list is emptied as it is taken, so a later call would not restart the same processes.
    const std::vector<int64_t> running = std::exchange(p_tRecoveryRuningLogic, {});
    for (int64_t processId : running) {
        // A start of 1 makes launchLogicNode call jumpToExcInstruct instead of onLaunchLogicNode.
        if (const MysteryProcess* process = p_config->getLogicNodeById(processId)) launchLogicNode(*process, 1);
    }
    // Straight through the handlers: no wait, no report, nothing saved again.
    const std::vector<int64_t> saved = p_tSaveLogicList;
    for (int64_t logicId : saved) {
        const MysteryInstruct* instruct = p_config->getInstructByConfig(logicId);
        if (!instruct) continue;
        // A screen lock is its process's: a process that runs again locks anew as it starts over, and one that has
        // ended holds no lock. A lock saved without its release (the release's report was lost on the way) would
        // otherwise take every touch for good.
        if (instruct->type == int(MS_INSTRUCT_TYPE::eLock_Screen)) {
            const MysteryProcess* owner = p_config->getProcessOfInstruct(logicId);
            if (!owner || std::ranges::find(running, owner->logicId) == running.end()) continue;
        }
        if (const MysteryInstructHandler::Handler handler = MysteryInstructHandler::getFuncByType(instruct->type)) {
            handler(*this, *instruct);
        }
    }
    p_bIsRecoveryScene = false;
}

void MysteryInstance::recoveryLastLogicEvent() {
    // Set again so that old deaths and gear results do not set off loop processes a second time.
    p_bIsRecoveryScene = true;
    dispatchConditionListeners(MS_CONDITION_TYPE::eMonster_Die);
    // Gears' results are heard again; drawn numbers are drawn anew.
    const std::map<int64_t, int> results = p_tInsExcResult;
    for (const auto& [logicId, result] : results) {
        const MysteryInstruct* instruct = p_config->getInstructByConfig(logicId);
        if (!instruct || instruct->type != int(MS_INSTRUCT_TYPE::eGen_Com_Trigger)) continue;
        const Value event = Value::map({{"logicId", logicId}, {"res", result}});
        dispatchConditionListeners(MS_CONDITION_TYPE::eAtt_Trigger, event);
        dispatchConditionListeners(MS_CONDITION_TYPE::eTrigger_Or_Res, event);
    }
    p_bIsRecoveryScene = false;
}

void MysteryInstance::pause() {
    if (p_nMysteryState == MS_INSTANCE_STATE::ePause) return;
    // p_bScreenLocked keeps its value although the HUD is unlocked below, which is how resume
    // knows to lock it again.
    p_nMysteryState = MS_INSTANCE_STATE::ePause;
    // Its steps wait with the run, and so would the release of a lock taken before: the place the player goes to
    // would take every touch until the paused run was dropped.
    if (p_bScreenLocked) Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = false});
}

// While paused only the flag changes. The HUD follows it on resume, so a lock or release that
// arrives in between is not lost.
void MysteryInstance::setScreenLocked(bool locked) {
    p_bScreenLocked = locked;
    if (!isPausing()) Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = locked});
}

void MysteryInstance::resume() {
    if (isRuning()) return;
    if (p_oDupScene && !p_oDupScene->isShown()) {
        Game.transSceneCom->transToScene(Place::Mystery, {},
                                         {p_oDupScene.get(), [scene = p_oDupScene.get()] { scene->addToScene(); }});
    }
    // Must precede resumeAllLogicNode, since a resumed process can launch others or dispatch
    // conditions, and both are refused outside the running state.
    p_nMysteryState = MS_INSTANCE_STATE::eRuning;
    if (p_bScreenLocked) Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = true});
    if (p_oDupScene) p_oDupScene->onResumeScene();
    resumeAllLogicNode();
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_SCENE_RESUME);
}

void MysteryInstance::stop() {
    p_nMysteryState = MS_INSTANCE_STATE::eStop;
}

void MysteryInstance::tryFinish() {
    // Flag 1 only marks the run as finished; flag 2 also leaves it through mysteryLogicCom. Other
    // values mean that no finish is due.
    if (p_nNeedFinishFlag != 1 && p_nNeedFinishFlag != 2) return;
    p_nMysteryState = MS_INSTANCE_STATE::eFinish;
    if (p_nNeedFinishFlag == 2) Game.mysteryLogicCom->exitSingleInstance();
}

void MysteryInstance::quiteScene() {
    if (p_oDupScene && p_oDupScene->isShown()) p_oDupScene->destroy();
}

// Releases the HUD lock and the scene, then the runners, the entities and finally the config.
// Runners go before the config because they are built from its process records. Afterwards
// p_config is null, so methods that look up nodes or instructions must not be called.
void MysteryInstance::destroy() {
    if (p_oDupScene) {
        // What the run left locked (a gear's bar under way, a locking instruction whose release never came) is
        // given back with it: the HUD's lock would otherwise outlive the dungeon and take every touch at home.
        p_bScreenLocked = false;
        Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = false});
        quiteScene();
        p_oDupScene = nullptr;
        Game.tinyCom->clearMem();
    }
    p_tCurRunLogicNode.clear();
    p_tAllEntity.clear();
    p_config = nullptr;
    service<DepthSorter>().dropGroup(p_nMysteryId);
}

// ---- Dungeon and scene

void MysteryInstance::addDelayFunc(Task task, double seconds) {
    // Without a scene the task is dropped, not kept for later.
    if (p_oDupScene) p_oDupScene->doSthDelay(std::move(task), seconds);
}

MysteryPoint MysteryInstance::tranAreaPosToDup(int64_t logicId, int x, int y) const {
    // The area is the logic id without its last four digits: 1020007 belongs to area 102. An id
    // whose area is not in the dungeon fails in the config's method.
    return p_config->tranAreaPosToDup(int(logicId / 10000), x, y);
}

// ---- Graph

std::optional<std::vector<int>> MysteryInstance::checkCanMoveToNode(int from, int to) const {
    // The three outcomes differ for the caller: no value when the move is impossible, an empty
    // path when already there, and otherwise the steps. A blocked start refuses the move as well,
    // even to the same node.
    if (!p_config->getNodeConfig(from) || !p_config->getNodeConfig(to)) return std::nullopt;
    if (checkNodeIsBlock(from) || checkNodeIsBlock(to)) return std::nullopt;
    if (from == to) return std::vector<int>{};
    std::vector<int> path = findNodePath(from, to);
    if (path.empty()) return std::nullopt;
    return path;
}

std::vector<int> MysteryInstance::findNodePath(int from, int to) const {
    // Depth first, last in first out: the first way found, not the shortest.
    std::map<int, int> parents{{from, 0}};
    std::vector<int> stack{from};
    bool reached = false;
    while (!stack.empty()) {
        const int current = stack.back();
        stack.pop_back();
        if (current == to) {
            reached = true;
            break;
        }
        const MysteryNode* node = p_config->getNodeConfig(current);
        if (!node) continue;
        const auto visit = [&](int next) {
            if (parents.contains(next) || !p_config->getNodeConfig(next) || checkNodeIsBlock(next)) return;
            parents[next] = current;
            stack.push_back(next);
        };
        for (int next : node->nexts) visit(next);
        // Links are followed both ways. Those in lasts are pushed after those in nexts and are
        // therefore tried first.
        for (int last : node->lasts) visit(last);
    }
    std::vector<int> path;
    if (!reached) return path;
    // Walks back from the target, so the steps come destination first and leave out the start. If
    // 1 leads to 2 and 3, and 3 leads to 4, going from 1 to 4 gives 4, 3; the caller takes the
    // next step from the back.
    for (int step = to; step != from; step = parents.at(step)) path.push_back(step);
    return path;
}

// A node is blocked by its own flag or by entities standing in the way, and the two are kept
// apart. nodeBlockOnly asks for the flag alone.
bool MysteryInstance::checkNodeIsBlock(int node, bool nodeBlockOnly) const {
    const auto block = p_tNodeIsBlock.find(node);
    if (block != p_tNodeIsBlock.end() && block->second) return true;
    if (nodeBlockOnly) return false;
    const auto entities = p_tEntityBlock.find(node);
    return entities != p_tEntityBlock.end() && entities->second > 0;
}

void MysteryInstance::setNodeBlock(int node, int value) {
    if (value > 0) {
        p_tNodeIsBlock[node] = true;
    } else {
        // Read before the flag is cleared, so that eNode_Block_Cancle is dispatched only when the
        // node's own flag really goes from set to clear. Entities are left out of the test and may
        // still block the node.
        const bool wasBlocked = checkNodeIsBlock(node, true);
        p_tNodeIsBlock[node] = false;
        if (wasBlocked) {
            addDelayFunc({Game.mysteryLogicCom.get(),
                          [this, node] { dispatchConditionListeners(MS_CONDITION_TYPE::eNode_Block_Cancle, node); }});
        }
    }
    // Sent on each call, whether or not the value changed.
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_BLOCK_CHANGE, Value::map({{"nodePos", node}}));
}

void MysteryInstance::retainEntityBlock(int node) {
    // Counted rather than flagged: with two entities on a node the count is 2, and releasing one
    // leaves 1, so the node stays blocked until the second goes.
    ++p_tEntityBlock[node];
}

void MysteryInstance::releaseEntityBlock(int node) {
    int& count = p_tEntityBlock[node];
    // Each release must match an earlier retain; a count below zero would hide the next entity
    // that blocks the node.
    if (count <= 0) fail("node %d of dungeon %d is released more often than blocked", node, p_nMysteryId);
    --count;
}

void MysteryInstance::setPassNodeState(int node, MS_POS_NODE_STATE state) {
    p_tAlreadyPassPosId[node] = state;
}

std::optional<MS_POS_NODE_STATE> MysteryInstance::getPosNodeState(int node) const {
    const auto found = p_tAlreadyPassPosId.find(node);
    if (found == p_tAlreadyPassPosId.end()) return std::nullopt;
    return found->second;
}

bool MysteryInstance::isPosAlReadyPass(int node) const {
    // Relies on the order of the enumerators: whatever ranks above eNone counts as passed, and a
    // node without a record is treated as eNone.
    return getPosNodeState(node).value_or(MS_POS_NODE_STATE::eNone) > MS_POS_NODE_STATE::eNone;
}

std::optional<bool> MysteryInstance::checkPosNodeState(int node, MS_POS_NODE_STATE state) const {
    const std::optional<MS_POS_NODE_STATE> held = getPosNodeState(node);
    // No value means that the node has no record at all, which differs from false, where it is
    // held in another state.
    if (!held) return std::nullopt;
    return *held == state;
}

void MysteryInstance::checkTolaunchLogicNodeByPos(int node) {
    const std::optional<MysteryPoint> at = p_config->getNodePos(node);
    if (!at) return;
    // The nodes are gathered first and launched afterwards, because a launch may change the
    // waiting map. The arrival's own node goes first, the others follow by id.
    std::vector<const MysteryNode*> launching;
    if (const auto own = p_waitinglaunchNodePos.find(node); own != p_waitinglaunchNodePos.end()) {
        launching.push_back(own->second);
    }
    for (const auto& [id, waiting] : p_waitinglaunchNodePos) {
        // The limit itself is outside: seen from (0, 0), a node at (1800, 2400) is exactly 3000
        // away and keeps waiting.
        if (id != node && std::hypot(waiting->x - at->x, waiting->y - at->y) < kLaunchDistance) {
            launching.push_back(waiting);
        }
    }
    for (const MysteryNode* waiting : launching) {
        // A launch may end the run or launch further; each node's processes go once.
        if (!p_waitinglaunchNodePos.erase(waiting->logicId)) continue;
        for (const MysteryProcess& process : waiting->process) launchLogicNode(process);
    }
}

// ---- Logic

void MysteryInstance::launchLogicNode(const MysteryProcess& process, int startAt) {
    // A process has at most one runner at a time. One of type eNomarl is also refused once it has
    // run, while the other types may start again.
    if (!isRuning() || isLogicNodeRunning(process.logicId)) return;
    if (process.type == int(MS_LOGIC_NODE_TYPE::eNomarl) && isLogicNodeAlreadyRun(process.logicId)) return;
    auto runner = std::make_unique<MysteryLogicNode>(process, isLogicRunHistory(process.logicId), *this);
    MysteryLogicNode& launched = *runner;
    // Registered before it starts, because its first instructions may dispatch conditions or
    // complete the process, and both look it up by id. The reference stays usable even then, as
    // removeRunLogicNode puts off the destruction.
    addRunLogicNode(std::move(runner));
    if (startAt > 0) {
        launched.jumpToExcInstruct(startAt);
    } else {
        launched.onLaunchLogicNode();
    }
}

MysteryLogicNode* MysteryInstance::getRunLogicNode(int64_t processId) const {
    const auto found = p_tCurRunLogicNode.find(processId);
    return found == p_tCurRunLogicNode.end() ? nullptr : found->second.get();
}

void MysteryInstance::addRunLogicNode(std::unique_ptr<MysteryLogicNode> runner) {
    // The id is read first, since runner is empty after the move.
    const int64_t id = runner->getNodeLogicId();
    p_tCurRunLogicNode[id] = std::move(runner);
}

void MysteryInstance::removeRunLogicNode(int64_t processId) {
    // The runner may be the caller: it lasts to the end of the frame.
    if (auto found = p_tCurRunLogicNode.find(processId); found != p_tCurRunLogicNode.end()) {
        // The delayed task does nothing but hold the last reference. Destroying the runner here
        // could pull it away under its own method.
        std::shared_ptr<MysteryLogicNode> ending(std::move(found->second));
        p_tCurRunLogicNode.erase(found);
        Game.mysteryLogicCom->doSthDelay([ending] {});
    }
}

void MysteryInstance::resumeAllLogicNode() {
    // Resuming a runner may complete it or launch another, which changes the map, so the pointers
    // are collected first. Those removed on the way live on until the delayed task lets go of
    // them.
    std::vector<MysteryLogicNode*> runners;
    for (const auto& [id, runner] : p_tCurRunLogicNode) runners.push_back(runner.get());
    for (MysteryLogicNode* runner : runners) runner->resumeLogicNode();
}

void MysteryInstance::onLogicNodeComplete(int64_t processId) {
    Game.mysteryLogicCom->reqAddRunedLogicNode(processId);
    Game.mysteryLogicCom->reqDelRunningLoigc(processId);
    const MysteryLogicNode* runner = getRunLogicNode(processId);
    // Taken before removeRunLogicNode, since the runner can no longer be looked up after it.
    // Without a runner the config supplies the process.
    const MysteryProcess* process = runner ? &runner->getConfig() : p_config->getLogicNodeById(processId);
    addAlreadyRunNodeId(processId);
    removeRunLogicNode(processId);
    p_tHistoryLogicId.insert(processId);
    // A loop process is not restarted on the spot but queued for the end of
    // dispatchConditionListeners.
    if (process && process->type == int(MS_LOGIC_NODE_TYPE::eLoop)) p_tWaitRunLoopLogic.push_back(process);
}

void MysteryInstance::addListenCondition(int64_t processId, const MysteryCondition& condition) {
    // Keyed by kind and by the condition's own id, so registering the same condition again
    // replaces its listener. The address is stored, so the record must outlive the listener.
    p_tCurListenConditon[MS_CONDITION_TYPE(condition.type)][condition.logicId] = {processId, &condition};
}

const std::map<int64_t, MysteryConditionListener>* MysteryInstance::getListeners(MS_CONDITION_TYPE kind) const {
    const auto found = p_tCurListenConditon.find(kind);
    // Points into the live map, so its contents change as conditions are registered or met. Null
    // means that nothing of this kind was ever registered.
    return found == p_tCurListenConditon.end() ? nullptr : &found->second;
}

// Offers an event to the listeners of one kind. Each met condition is removed, reported to the
// server if its row asks for that, and handed to the process that waits for it. Listeners whose
// process has no runner are skipped but stay registered.
void MysteryInstance::dispatchConditionListeners(MS_CONDITION_TYPE kind, const Value& event) {
    if (!isRuning()) return;
    const auto listeners = p_tCurListenConditon.find(kind);
    if (listeners == p_tCurListenConditon.end()) return;
    const MysteryConditionHandler::Check check = MysteryConditionHandler::getFuncByType(int(kind));
    if (!check) return;
    // Those present when the dispatch begins; a met one may register more, or end the run.
    std::vector<std::pair<int64_t, MysteryConditionListener>> present(listeners->second.begin(),
                                                                      listeners->second.end());
    for (const auto& [conditionId, listener] : present) {
        if (!isRuning()) break;
        MysteryLogicNode* runner = getRunLogicNode(listener.logicNodeId);
        if (!runner) continue;
        if (p_bIsRecoveryScene && runner->getConfig().type == int(MS_LOGIC_NODE_TYPE::eLoop)) continue;
        auto& current = p_tCurListenConditon[kind];
        // An earlier listener in this pass may have led to the removal of this one, so the copy is
        // checked against the live map.
        if (!current.contains(conditionId)) continue;
        if (!check(*this, *listener.cdn, event)) continue;
        const MysteryConditionRow* row = mysteryConditionConfig.find(listener.cdn->type);
        if (row && row->is_server != 0) Game.mysteryLogicCom->reqCheckMysteryCondition(conditionId);
        // Must come before onConditionComplete: the process may register the same condition again
        // there, and erasing afterwards would drop the new listener.
        current.erase(conditionId);
        runner->onConditionComplete(conditionId);
    }
    // Loops start again only after the pass. Restarted earlier, one could register a condition
    // that is still ahead in the copy and be met by the same event. The queue is emptied before
    // launching, so loops that complete during these launches wait for a later pass.
    for (const MysteryProcess* process : std::exchange(p_tWaitRunLoopLogic, {})) launchLogicNode(*process);
}

// ---- Entities

void MysteryInstance::addEntity(const Ref<mysteryEntity>& entity, std::optional<int> x, std::optional<int> y,
                                int blockNode) {
    const int64_t id = entity->getLogicId();
    // The first entity under an id stays; a second one is ignored and not put into the scene.
    if (p_tAllEntity.contains(id)) return;
    p_tAllEntity[id] = entity;
    if (entity->getType() == MS_ENTITY_TYPE::ePlayer) {
        p_tPlayerList[id] = static_cast<mysteryPlayer*>(entity.get());
    } else {
        // Entities other than players begin with a default record, which replaces one already held
        // under the id.
        p_tEntityExtData[id] = {};
    }
    if (p_oDupScene) p_oDupScene->addEntityToScene(*entity);
    // Called once the entity is in the maps and the scene, so that lookups made from it find the
    // entity. A missing coordinate becomes 0.
    entity->onAddToDup(*this, x.value_or(0), y.value_or(0), blockNode);
}

void MysteryInstance::removeEntityByLogicId(int64_t logicId) {
    const auto found = p_tAllEntity.find(logicId);
    if (found == p_tAllEntity.end()) return;
    // Keeps the entity alive until the end of the method. It can still be found by id while
    // onRemoveFromDup runs. Its ext data is not erased, so checkEntityState and the kill count go
    // on knowing it after it has left.
    const Ref<mysteryEntity> entity = found->second;
    p_tPlayerList.erase(logicId);
    entity->onRemoveFromDup();
    entity->removeFromParent();
    p_tAllEntity.erase(logicId);
}

mysteryEntity* MysteryInstance::getEntityByLogicId(int64_t logicId) const {
    const auto found = p_tAllEntity.find(logicId);
    return found == p_tAllEntity.end() ? nullptr : found->second.get();
}

void MysteryInstance::addEntityExtData(int64_t logicId, MS_ENTITY_STATE state, int disMiss) {
    // Creates or replaces the record, whereas updateEntityExtData changes only one that exists and
    // leaves dis_miss alone when none is given.
    p_tEntityExtData[logicId] = {state, disMiss};
}

const EntityExtData* MysteryInstance::getEntityExtData(int64_t logicId) const {
    const auto found = p_tEntityExtData.find(logicId);
    return found == p_tEntityExtData.end() ? nullptr : &found->second;
}

void MysteryInstance::updateEntityExtData(int64_t logicId, MS_ENTITY_STATE state, std::optional<int> disMiss) {
    const auto found = p_tEntityExtData.find(logicId);
    if (found == p_tEntityExtData.end()) return;
    found->second.state = state;
    if (disMiss) found->second.dis_miss = *disMiss;
}

std::optional<bool> MysteryInstance::checkEntityState(int64_t logicId, MS_ENTITY_STATE state) const {
    const EntityExtData* data = getEntityExtData(logicId);
    if (!data) return std::nullopt;
    return data->state == state;
}

int MysteryInstance::calcKillEntityCount() const {
    // Only a dis_miss of exactly 2 counts: the values 2, 1, 0, 2 give 2.
    return int(std::ranges::count(p_tEntityExtData | std::views::values, 2, &EntityExtData::dis_miss));
}

// ---- Players

void MysteryInstance::setOwner(mysteryPlayer& player) {
    // The owner can be set once in the life of the instance.
    if (m_OwnerPlayer) fail("dungeon %d has an owner already", p_nMysteryId);
    m_OwnerPlayer = &player;
}

// Handles a player's arrival; other entities are ignored. The node left behind is closed,
// processes near the new one are launched, and the conditions are tested last.
void MysteryInstance::onEntityMoveToNode(mysteryEntity& entity, int node) {
    if (entity.getType() != MS_ENTITY_TYPE::ePlayer) return;
    auto& player = static_cast<mysteryPlayer&>(entity);
    player.setCurPosId(node);
    const int last = player.getLastPosId();
    // A node is reported as passed only the first time. With 5 as the last position and 6 as the
    // new one, 5 becomes ePass and is reported, and leaving 5 again later reports nothing.
    if (last != 0 && getPosNodeState(last) != MS_POS_NODE_STATE::ePass) {
        setPassNodeState(last, MS_POS_NODE_STATE::ePass);
        Game.mysteryLogicCom->reqAddPassedNode(last);
    }
    // Launching comes before the dispatch below, so that processes started by this arrival can
    // already hear it.
    checkTolaunchLogicNodeByPos(node);
    // Only a node without a state is marked eWalk, so coming back to a passed node does not undo
    // its ePass.
    if (!getPosNodeState(node)) setPassNodeState(node, MS_POS_NODE_STATE::eWalk);
    checkPassCdn();
    dispatchConditionListeners(MS_CONDITION_TYPE::ePlayer_Move_To, node);
    Game.dispatchCustomEvent(GlobalEvent::MYSTERY_PASS_POS, Value::map({{"pos", node}}));
}

void MysteryInstance::updatMysteryePlayer(const std::vector<DupPlayerState>& players) {
    for (const DupPlayerState& record : players) {
        const auto found = p_tPlayerList.find(record.player_id);
        // Records of players that are not in this run are ignored rather than added.
        if (found == p_tPlayerList.end() || !found->second) continue;
        found->second->onMoveToNode(record.pos);
        found->second->updateCurState(record.state, record.state_left_step);
    }
}

// ---- Progress

const rec_mystery_kill* MysteryInstance::getKilledMonster(int64_t logicId) const {
    const auto found = p_tAlreadKillMon.find(logicId);
    return found == p_tAlreadKillMon.end() ? nullptr : &found->second;
}

int MysteryInstance::getKillMonsterStar(int64_t logicId) const {
    const rec_mystery_kill* kill = getKilledMonster(logicId);
    // A monster without a kill record has 0 stars, so a star condition stays unmet for it.
    return kill ? kill->star : 0;
}

std::optional<int> MysteryInstance::getInstructExcResult(int64_t logicId) const {
    const auto found = p_tInsExcResult.find(logicId);
    if (found == p_tInsExcResult.end()) return std::nullopt;
    return found->second;
}

void MysteryInstance::onGetDupAward(int64_t logicId) {
    const MysteryInstruct* instruct = p_config->getInstructByConfig(logicId);
    if (!instruct) return;
    const int awardId = instruct->intParam(0);
    const MysteryAwardRow* award = mysteryAwardConfig.find(awardId);
    // A jade award also opens its own window, with the text of the instruction's parameter 4.
    // Either way the award is recorded under the instruction's id, not the award's.
    if (award && award->type == int(MS_AWARD_TYPE::eJade)) {
        Game.mysteryLogicCom->openGetJadeUI(awardId, instruct->param(4).text());
    }
    addGetedAwardId(logicId);
}

// ---- Items

void MysteryInstance::addMysterItems(const std::vector<MysteryItemData>& items) {
    for (const MysteryItemData& item : items) addMysterItem(item);
}

void MysteryInstance::addMysterItem(const MysteryItemData& item) {
    auto [held, fresh] = p_tMysteryItems.try_emplace(item.id, item);
    // A first item is stored as it comes, and further ones add to its count: 3 held and 2 added
    // make 5. The sum stops at the limit of the type instead of wrapping.
    if (!fresh) held->second.num = saturatingAdd(held->second.num, item.num);
}

void MysteryInstance::delMysteryItems(const std::vector<MysteryItemData>& items) {
    for (const MysteryItemData& item : items) delMysterItem(item);
}

void MysteryInstance::delMysterItem(const MysteryItemData& item) {
    const auto held = p_tMysteryItems.find(item.id);
    if (held == p_tMysteryItems.end()) return;
    // Taking as many as are held, or more, removes the entry, so no count of zero or less is left
    // behind: with 5 held, taking 2 leaves 3, and taking 7 leaves no entry.
    if (held->second.num <= item.num) {
        p_tMysteryItems.erase(held);
    } else {
        held->second.num = saturatingSub(held->second.num, item.num);
    }
}

std::vector<MysteryItemData> MysteryInstance::getMysteryItems() const {
    std::vector<MysteryItemData> items;
    for (const auto& [id, item] : p_tMysteryItems) items.push_back(item);
    return items;
}

int MysteryInstance::getMysteryItemCount(int itemId) const {
    const auto held = p_tMysteryItems.find(itemId);
    return held == p_tMysteryItems.end() ? 0 : held->second.num;
}

// ---- Saved key instructions, stories and pass conditions

bool MysteryInstance::addSaveLogicId(int64_t logicId) {
    // The set rejects duplicates while the list keeps the order in which recoveryDupLogic replays
    // the instructions. Both must hold the same ids, so they are changed together here and in
    // delSaveLogicId.
    if (!p_tSaveLogicMap.insert(logicId).second) return false;
    p_tSaveLogicList.push_back(logicId);
    return true;
}

bool MysteryInstance::delSaveLogicId(int64_t logicId) {
    p_tSaveLogicMap.erase(logicId);
    return std::erase(p_tSaveLogicList, logicId) > 0;
}

void MysteryInstance::setUniqueSaveIns(const std::string& key, int64_t logicId) {
    // A key holds one saved instruction: if it holds 11 and 12 arrives, the deletion of 11 is
    // requested and 12 takes its place.
    if (const auto held = p_tUniqueSaveKeyIns.find(key); held != p_tUniqueSaveKeyIns.end()) {
        Game.mysteryLogicCom->reqDelKeyInstruct(held->second);
    }
    p_tUniqueSaveKeyIns[key] = logicId;
}

void MysteryInstance::removePlayingStory(int storyId) {
    // Outside the running state the story keeps its entry and its saved instruction.
    if (!isRuning()) return;
    const auto found = p_tPlayingStory.find(storyId);
    if (found == p_tPlayingStory.end()) return;
    Game.mysteryLogicCom->reqDelKeyInstruct(found->second);
    p_tPlayingStory.erase(found);
}

// Works the condition out afresh from the present state and stores nothing; onDupSceneReady and
// checkPassCdn keep the result. A type without a case counts as not done.
bool MysteryInstance::isPassCdnDone(const PassCdnData& condition) const {
    const auto dead = [this](int64_t logicId) {
        // An entity without ext data has not been placed yet and does not count as dead.
        return checkEntityState(logicId, MS_ENTITY_STATE::eDie).value_or(false);
    };
    switch (condition.type) {
        case MS_PASS_CDN_TYPE::eKill_Boss: return dead(condition.val);
        case MS_PASS_CDN_TYPE::eAction_Value: return p_nCurLeftCount >= condition.val;
        case MS_PASS_CDN_TYPE::eHp_Percent:
            // In real numbers: with no total, any soldier left is every percent.
            if (p_ttl_soldier == 0) return p_nSoldier_num > 0;
            // Rounded down: 37 of 120 soldiers is 30.83 percent, which meets a condition of 30 but
            // not one of 31.
            return std::floor(p_nSoldier_num * 100.0 / p_ttl_soldier) >= condition.val;
        case MS_PASS_CDN_TYPE::ePass_Node: return isPosAlReadyPass(condition.val);
        case MS_PASS_CDN_TYPE::eMaxstar_kill: return getKillMonsterStar(condition.val) >= 3 && dead(condition.val);
        case MS_PASS_CDN_TYPE::eKillMon_Count: return calcKillEntityCount() >= condition.val;
        case MS_PASS_CDN_TYPE::eDo_Trigger: return getInstructExcResult(condition.val).value_or(0) > 0;
    }
    return false;
}

// Compares each condition with its last known result and sends all changes in one event, or no
// event without changes. A condition can also go back to not done, as eAction_Value does when the
// remaining count drops below its value.
void MysteryInstance::checkPassCdn() {
    Value changes = Value::list();
    for (size_t index = 0; index < p_tPassCdnList.size(); ++index) {
        PassCdnData& condition = p_tPassCdnList[index];
        const bool done = isPassCdnDone(condition);
        if (done == condition.done) continue;
        // Positions in the event start at 1, as getPassCdnDataByIdx expects. The old result is
        // read here before the next line replaces it.
        changes.push(Value::map({{"idx", int(index + 1)}, {"old", condition.done}, {"cur", done}}));
        condition.done = done;
    }
    if (changes.size() > 0) Game.dispatchCustomEvent(GlobalEvent::MYSTERY_PASS_CDN_CHANGE, changes);
}

const PassCdnData* MysteryInstance::getPassCdnDataByIdx(int position) const {
    if (position < 1 || position > int(p_tPassCdnList.size())) return nullptr;
    return &p_tPassCdnList[position - 1];
}

std::optional<bool> MysteryInstance::getNecessaryCdnDone() const {
    // The first condition in the list decides. A dungeon without conditions gives no value, which
    // is not the same as not done.
    if (p_tPassCdnList.empty()) return std::nullopt;
    return p_tPassCdnList.front().done;
}

bool MysteryInstance::checkInstanceFails() {
    // Tested first, so a run that is out of both soldiers and steps opens only the soldiers'
    // result. Having no soldiers ends the run only where the dungeon costs them.
    if (p_nSoldier_num == 0 && m_bCostSoldier) {
        // Pausing before the result opens stops further launches and dispatches and gives back a
        // held screen lock, which would otherwise take the touches meant for the result.
        pause();
        Game.mysteryLogicCom->openMysteryDupResult({.mysteryId = p_nMysteryId, .bOutOfSoldierNum = true});
        return true;
    }
    if (p_nCurLeftCount <= 0) {
        pause();
        Game.mysteryLogicCom->openMysteryDupResult({.mysteryId = p_nMysteryId, .bOutOfLeftCount = true});
        return true;
    }
    return false;
}
