#pragma once

#include <optional>

#include "types/AttrTriple.h"
#include "ui/common/UIer.h"

class DungeonCom;
struct DungeonRow;
struct s2c_dungeon_wipe_out;

/// Sweeps a three-starred elite section or a passed daily difficulty, once or as often as challenges, tickets and mana
/// allow, and lists each run's rewards.
class WipeOutView : public UIer {
public:
    WipeOutView(DungeonCom* ctrler, int section, std::optional<AttrTriple> target);
    void refresh() override;
    void destroy(Task closed = {}) override;

    /// The most runs that challenges, tickets and mana allow together.
    int maxRuns() const;

private:
    void showTop();
    void showBottom();
    /// Why a single run cannot be made, after offering the remedy; true when it can.
    bool passesLackCheck();
    void sweep(int runs);
    void startRun(int left);
    void onRunReply(Node& entry, int left, const s2c_dungeon_wipe_out& reply);
    void finish();

    DungeonCom& dungeon_;
    const DungeonRow& section_;
    std::optional<AttrTriple> target_;
    int counter_ = 1;
    bool sweeping_ = false;
};
