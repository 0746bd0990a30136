#pragma once

#include <cstdint>
#include <map>

struct MysteryCondition;
struct MysteryInstruct;
struct MysteryProcess;
class MysteryInstance;

/// Runs one logic process of a dungeon instance: waits for its conditions, then its instructions in order, each
/// followed by its wait. The step is -1 while it waits for conditions, 0 once started, and k while instruction k
/// (from 1) is the current one.
class MysteryLogicNode {
public:
    /// `history`: the process has run to its end before, so that its instructions are replayed.
    MysteryLogicNode(const MysteryProcess& process, bool history, MysteryInstance& instance);

    int64_t getNodeLogicId() const;
    const MysteryProcess& getConfig() const { return m_config; }
    bool isHistory() const { return m_bRunHistory; }
    MysteryInstance& getInstance() const { return m_oDupInstance; }
    int getCurInstructIdx() const { return m_nCurInstructIdx; }
    /// The conditions not met yet.
    const std::map<int64_t, const MysteryCondition*>& getWaitConditions() const { return m_waitCondition; }

    /// Registers its conditions, or starts its instructions when it has none.
    void onLaunchLogicNode();
    /// Starts at instruction `index` (from 1) without conditions and without reporting 32253; nothing below 1.
    void jumpToExcInstruct(int index);
    void registerCondition();
    void onConditionComplete(int64_t conditionId);
    void onAllConditionComplete();
    /// Repeats the instruction that it was in, with its reports and its wait; a waiting one goes on waiting.
    void resumeLogicNode();
    void executeNextInstruct();
    void doInstructSuccess(const MysteryInstruct& instruct, int step);
    /// The continuation after the wait of `step`; a stale one is ignored.
    void instructExcCallBack(int step);
    void onAllInstructExecuted();

private:
    void scheduleCallBack(int step, double seconds);

    const MysteryProcess& m_config;
    std::map<int64_t, const MysteryCondition*> m_waitCondition;
    bool m_bRunHistory;
    MysteryInstance& m_oDupInstance;
    int m_nCurInstructIdx = -1;
    /// Bumped by a resume or a jump, so that a wait scheduled before it is ignored.
    int m_nWaitRound = 0;
};
