#pragma once

#include <map>

#include "ui/common/UIer.h"
#include "ui/mainhall/CCJuLingTaiCom.h"
#include "util/component/ScrollViewListControlorV.h"

/// The training platform's slots with their attendants, bars, timers and buttons, over the platform's figures and the
/// quick-use switch for experience cards.
class CCBuildingJuLingTai : public UIer {
public:
    static constexpr const char* kQuickUseKey = "building_jlt_use";

    explicit CCBuildingJuLingTai(BaseCom* ctrler);
    static bool isQuickUse();

private:
    /// What a training cell showed last.
    struct Shown {
        TrainingSlotEntry entry;
        int64_t totalExp = 0;
        int level = 0;
        int64_t exp = 0;
    };

    void fillCell(Node& cell, const TrainingSlotEntry& entry);
    void fillLocked(Node& cell, const TrainingSlotEntry& entry);
    void fillTraining(Node& cell, const TrainingSlotEntry& entry);
    void refreshExp(Node& cell, Shown& shown);
    void refreshTime(Node& cell, const Shown& shown);
    void refreshLevel(Node& cell, Shown& shown);
    void playGain(Node& cell, int64_t gain);
    void unlock(const TrainingSlotEntry& entry);
    void speedUp(int attTid);
    void showStrip();

    ScrollViewListControlorV<TrainingSlotEntry> slots_;
    /// The training cells that are bound, by cell.
    std::map<Node*, Shown> training_;
};
