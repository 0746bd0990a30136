#pragma once

#include "protocol/ghost_dup.h"
#include "ui/common/UIer.h"

class Actor;
class GhostDupCom;
class Spine;

/// The tower's floor during a run: its name, monster and progress, the player's figure on the road, the fight or the
/// revive panel by the run's state, and the box, the draw, the walk to the next floor and the settlement as the run
/// asks for them.
class GhostDupDetailUI : public UIer {
public:
    explicit GhostDupDetailUI(GhostDupCom* ctrler);
    void onEnter() override;

    /// Acts on the run's state: the monster panel, the pool's picker of a new run, the box, the draw or the reset.
    void checkAction(bool withDeathEffect);
    void updateBtnState();
    /// Brings on the next floor's monster and walks the player to it.
    void playRoleAction();
    bool opensDraws() const { return showDawUi; }
    /// Where the `index`-th of `count` awards (from 1) flies to in the reward panel.
    static Vec2 awardFlightTarget(int index, int count, Size panel);

private:
    void createMonster();
    void createRole();
    void createBox();
    void createBackgrounds();
    void refreshNames();
    void refreshRedDot();
    void refreshMonsterPanel(bool withDeathEffect);
    void playBox(const std::vector<rec_ghost_award>& awards);
    void onRevive();
    void onBattle();
    void confirmGiveUp();
    void setRoadRunning(bool running);

    bool showDawUi = true;
    Weak<Spine> m_my_role;
    Weak<Actor> m_monster;
    Weak<Actor> m_box;
    Weak<Spine> m_road;
    double m_fShadowPosx = 0;
    /// The pool's picker waits for the first entry.
    bool m_pickerDue = false;
};
