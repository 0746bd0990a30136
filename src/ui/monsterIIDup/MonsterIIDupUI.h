#pragma once

#include "ui/common/UIer.h"

class Actor;
class Spine;

/// The monster dungeon's screen: the current floor's monster and first-pass award, the sweeps left, and the walk to
/// the next floor after a win.
class MonsterIIDupUI : public UIer {
public:
    explicit MonsterIIDupUI(BaseCom* ctrler);

    void notify(Topic topic, const EventData& data) override;
    void onEnter() override;
    void destroy(Task closed = {}) override;

    /// The whole view, on the shown floor.
    void init();
    /// Plays the advance to the store's current floor, unless one is already running.
    void checkAction();

    int getShownFloor() const { return m_last_dup_id; }
    bool isAdvancing() const { return advancing_; }

    static constexpr double kFadeStart = 0.5, kFadeEnd = 1.0, kWalkTime = 1.0;

private:
    void initFigures();
    void initButtons();
    /// The current floor's first-pass award and the sweeps left.
    void initAwardsAndSweeps();
    void updateBagRed();
    void onTeleported();
    void scrollToNextFloor();

    int m_last_dup_id = 1;
    Weak<Actor> monster_;
    Weak<Node> m_my_role, m_my_role_front;
    Weak<Actor> tele1_, tele2_, light_, death_;
    bool advancing_ = false;
};
