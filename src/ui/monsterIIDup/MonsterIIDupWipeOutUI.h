#pragma once

#include "protocol/dungeon.h"
#include "ui/common/UIer.h"

/// What the sweep panel sweeps: kind 1 is the monster dungeon, whose `dup_id` is the highest passed floor.
struct MonsterIIDupWipeOutParams {
    int wipe_type = 1;
    int dup_id = 0;
};

/// The monster dungeon's sweep panel: one sweep or all sweeps left, each result revealed after the one before.
class MonsterIIDupWipeOutUI : public UIer {
public:
    MonsterIIDupWipeOutUI(BaseCom* ctrler, MonsterIIDupWipeOutParams params = {});

    void notify(Topic topic, const EventData& data) override;
    /// Sends the first queued sweep, if any.
    void onQueueAction();

    size_t getEntryCount() const { return m_awards_list.size(); }
    int getActionIndex() const { return m_action_index; }

    /// The sweeping dots step, and the cells come out, this often.
    static constexpr double kStep = 0.2;

private:
    int leftTimes() const;
    void initDtailView();
    void initContentList();
    void reveal(Node& entry, size_t index);
    void onOnce();
    void onAll();
    void openGainWay();

    MonsterIIDupWipeOutParams m_params;
    int m_wipe_type = 1;
    std::vector<s2c_dungeon_wipe_out> m_awards_list;
    int m_action_index = 1;
    /// The entry whose reveal has begun, from 1.
    int revealing_ = 0;
    /// The sweeps of the shown floor still to be sent, one after each reveal. A count rather than a queue of
    /// requests, since the server says how many are left.
    int wait_queue = 0;
};
