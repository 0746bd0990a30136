#pragma once

#include <cstdint>

struct MysteryProcess;
class MysteryInstance;

/// Runs one logic process of a dungeon instance: waits for its conditions, then its instructions in order.
class MysteryLogicNode {
public:
    /// `history`: the process has run to its end before, so that its instructions are replayed.
    MysteryLogicNode(const MysteryProcess& process, bool history, MysteryInstance& instance);

    int64_t getNodeLogicId() const;
    const MysteryProcess& getConfig() const { return process_; }
    bool isHistory() const { return history_; }
    MysteryInstance& getInstance() const { return instance_; }
    /// Registers its conditions, or starts its instructions when it has none.
    void onLaunchLogicNode();
    /// Starts the instructions at `index` without conditions and without reporting 32253.
    void jumpToExcInstruct(int index);
    void onConditionComplete(int64_t conditionId);
    /// Repeats the instruction that it was in.
    void resumeLogicNode();

private:
    const MysteryProcess& process_;
    bool history_;
    MysteryInstance& instance_;
};
