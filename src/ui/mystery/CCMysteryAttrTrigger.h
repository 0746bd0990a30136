#pragma once

#include <vector>

#include "ui/common/UIer.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

struct MysteryAttTriggerRow;

/// An attendant-trait gear's trial: up to so many of the player's attendants go, those of the recommended types
/// favoured. The screen names the results that the chosen ones make likely; the server draws the result.
class CCMysteryAttrTrigger : public UIer {
public:
    CCMysteryAttrTrigger(int64_t logicId, int trialId, MysteryLogicCom::GearResult onResult);

    const std::vector<int>& getChoice() const { return m_tSelectAttId; }

private:
    void bindWidgets();
    void onClickBtnSend();
    void init();
    void onClickItem(int slot);
    void updateView();

    int64_t m_nLogicId = 0;
    int m_nId = 0;
    MysteryLogicCom::GearResult m_fCb;
    const MysteryAttTriggerRow* row_ = nullptr;
    /// Template ids in the order picked.
    std::vector<int> m_tSelectAttId;
    std::vector<Weak<Node>> slots_;
    /// One send per reply.
    bool waiting_ = false;
};
