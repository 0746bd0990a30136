/*
 * Drives a process as a chain of calls: a launch registers the conditions or starts at once, the
 * last condition met starts the instructions, and each instruction leads back to
 * executeNextInstruct through instructExcCallBack. Without a wait, the next instruction runs in
 * the same call stack; with one, a delayed function of the instance carries on. The index is
 * raised before an instruction runs, so it still names that instruction during its wait, which
 * resuming relies on.
 */
#include "ui/mystery/mysteryLogic/MysteryLogicNode.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/MysteryDupData.h"
#include "engine/core/Error.h"
#include "types/MysteryType.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryInstructHandler.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

MysteryLogicNode::MysteryLogicNode(const MysteryProcess& process, bool history, MysteryInstance& instance)
    : m_config(process), m_bRunHistory(history), m_oDupInstance(instance) {}

int64_t MysteryLogicNode::getNodeLogicId() const {
    return m_config.logicId;
}

void MysteryLogicNode::onLaunchLogicNode() {
    if (m_config.cdns.empty()) {
        onAllConditionComplete();
    } else {
        registerCondition();
    }
}

// Index 3 sets the step to 2; executeNextInstruct then raises it to 3 and runs inss[2]. An index
// past the end completes the process without running an instruction.
void MysteryLogicNode::jumpToExcInstruct(int index) {
    if (index <= 0) return;
    ++m_nWaitRound;
    m_nCurInstructIdx = index - 1;
    executeNextInstruct();
}

void MysteryLogicNode::registerCondition() {
    m_waitCondition.clear();
    for (const MysteryCondition& condition : m_config.cdns) {
        m_waitCondition[condition.logicId] = &condition;
        m_oDupInstance.addListenCondition(m_config.logicId, condition);
    }
}

void MysteryLogicNode::onConditionComplete(int64_t conditionId) {
    // A condition that is unknown or already met erases nothing, so a repeated report can't start
    // the instructions twice.
    if (!m_waitCondition.erase(conditionId)) return;
    if (m_waitCondition.empty()) onAllConditionComplete();
}

void MysteryLogicNode::onAllConditionComplete() {
    Game.mysteryLogicCom->reqAddRunningLogicNode(m_config.logicId);
    m_nCurInstructIdx = 0;
    executeNextInstruct();
}

void MysteryLogicNode::resumeLogicNode() {
    if (m_nCurInstructIdx < 0) return;
    ++m_nWaitRound;
    // Stepping back one makes executeNextInstruct reach the same instruction again: 2 becomes 1,
    // then 2.
    if (m_nCurInstructIdx > 0) --m_nCurInstructIdx;
    executeNextInstruct();
}

void MysteryLogicNode::executeNextInstruct() {
    // A continuation that arrives while the instance isn't running leaves the index unchanged, so
    // a later resume finds its place.
    if (!m_oDupInstance.isRuning()) return;
    if (m_nCurInstructIdx >= int(m_config.inss.size())) {
        onAllInstructExecuted();
        return;
    }
    const int step = ++m_nCurInstructIdx;
    const MysteryInstruct& instruct = m_config.inss[size_t(step - 1)];
    // The skip function returns a wait in seconds; without one the wait is 0. This path bypasses
    // doInstructSuccess and its reports. An instruction with skip 0 runs in full even in a replay.
    if (m_bRunHistory && instruct.skip != 0) {
        double wait = 0;
        if (const MysteryInstructSkipHandler::Skip skip = MysteryInstructSkipHandler::getFuncByType(instruct.type)) {
            wait = skip(m_oDupInstance, instruct);
        }
        if (wait <= 0) {
            instructExcCallBack(step);
        } else {
            scheduleCallBack(step, wait);
        }
        return;
    }
    const MysteryInstructHandler::Handler handler = MysteryInstructHandler::getFuncByType(instruct.type);
    if (!handler)
        fail("instruction %d of dungeon %d has the unknown kind %d", instruct.logicId, m_oDupInstance.getDupId(),
             instruct.type);
    const bool done = handler(m_oDupInstance, instruct);
    const MysteryInstructRow* row = mysteryInstructConfig.find(instruct.type);
    if (done && row && row->is_server != 0) Game.mysteryLogicCom->reqCheckMysteryInstruction(instruct.logicId);
    doInstructSuccess(instruct, step);
}

void MysteryLogicNode::doInstructSuccess(const MysteryInstruct& instruct, int step) {
    const MysteryInstructRow* row = mysteryInstructConfig.find(instruct.type);
    if (m_config.type != int(MS_LOGIC_NODE_TYPE::ePrefix) && row && row->save_flag > 0) {
        Game.mysteryLogicCom->reqAddKeyInstruct(instruct.logicId);
    }
    m_oDupInstance.tryFinish();
    if (instruct.time <= 0) {
        instructExcCallBack(step);
    } else {
        // The configured time is in milliseconds: 1500 waits 1.5 seconds.
        scheduleCallBack(step, instruct.time / 1000.0);
    }
}

void MysteryLogicNode::scheduleCallBack(int step, double seconds) {
    // The wait is the scene's: it goes with the instance. It counts only for this runner, while it is still running,
    // and for the round of steps it was scheduled in: a resume or a jump starts a new round.
    MysteryInstance* instance = &m_oDupInstance;
    const int64_t processId = m_config.logicId;
    const int round = m_nWaitRound;
    instance->addDelayFunc({Game.mysteryLogicCom.get(),
                            [instance, processId, self = this, round, step] {
                                // The address is compared first, so the runner is dereferenced
                                // only while it is still registered. The step alone wouldn't do,
                                // as a repeated instruction has the same number.
                                if (instance->getRunLogicNode(processId) != self || self->m_nWaitRound != round) return;
                                self->instructExcCallBack(step);
                            }},
                           seconds);
}

void MysteryLogicNode::instructExcCallBack(int step) {
    if (m_nCurInstructIdx != step) return;
    executeNextInstruct();
}

void MysteryLogicNode::onAllInstructExecuted() {
    m_oDupInstance.onLogicNodeComplete(m_config.logicId);
}
