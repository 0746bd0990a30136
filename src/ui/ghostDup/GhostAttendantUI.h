#pragma once

#include "ui/common/UIer.h"

class GhostDupCom;

/// The pool of the current tower run: the lent attendants and talismans, three cards to a line, each opening its
/// detail.
class GhostAttendantUI : public UIer {
public:
    enum Tab { ATTENDANT = 1, TALISMAN = 2 };

    explicit GhostAttendantUI(GhostDupCom* ctrler);
    Tab getCurTab() const { return m_cur_state; }

private:
    void build();
    void fillAttendants();
    void fillTalismans();
    void setTabLook();

    Tab m_cur_state = ATTENDANT;
};
