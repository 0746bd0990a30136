#pragma once

#include "ui/common/UIer.h"

class GhostDupCom;
class Spine;

/// The tower before a run: the tries left and their clock, the start, and the ways to the rules, the ranking, the
/// shop and the first-pass awards.
class GhostDupUI : public UIer {
public:
    explicit GhostDupUI(GhostDupCom* ctrler);
    void onEnter() override;

private:
    void onSecondEvent(double dt) override;
    void refreshTries();
    void refreshRedDot();
    void onGo();
    /// Asks for the run, and shows its first floor once it has started.
    static void start();
    void buyTry();

    Weak<Spine> m_my_role;
};
