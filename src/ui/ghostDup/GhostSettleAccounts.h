#pragma once

#include "ui/common/UIer.h"

class GhostDupCom;

/// The end of a tower run: the floor reached, the ranking place and what opens the next floors.
class GhostSettleAccounts : public UIer {
public:
    GhostSettleAccounts(GhostDupCom* ctrler, int rank);

    /// The floor that the run reached, as the view shows it.
    static int reachedFloor();
    static std::string rankText(int rank);
    /// Empty when nothing is to be said.
    static std::string unlockText();

private:
    bool closing_ = false;
};
