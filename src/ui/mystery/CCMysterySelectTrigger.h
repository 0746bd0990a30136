#pragma once

#include <vector>

#include "ui/common/UIer.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

/// A choice gear's question: a text and its answers, of which the player picks one and sends its position; the
/// server decides the result, which the dungeon's script follows.
class CCMysterySelectTrigger : public UIer {
public:
    CCMysterySelectTrigger(int64_t logicId, int questionId, MysteryLogicCom::GearResult onResult);
    int getChoice() const { return m_nCurSelectIdx; }

private:
    void bindWidgets();
    void initPanel();
    void onClickAnswerItem(int position);
    void onClickBtnSend();

    int64_t m_nLogicId = 0;
    int m_nId = 0;
    MysteryLogicCom::GearResult m_fCb;
    /// 0: none.
    int m_nCurSelectIdx = 0;
    std::vector<Weak<Node>> answers_;
    /// One send per reply.
    bool waiting_ = false;
};
