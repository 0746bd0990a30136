#pragma once

#include <functional>

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

/// A monster on the map: its figure turns to an attacker, fights back and dies after the battle that killed it.
class WorldMonster : public MapActor<WorldMonsterRecord> {
public:
    explicit WorldMonster(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Monster) {}
    void updateInfo(const WorldMonsterRecord* record) override;
    /// While it plays its attack, the layer keeps it on the map even when its tile leaves the view.
    bool isInAck() const { return inAck_; }
    /// Killed in a battle, it waits for its attack to end before it dies.
    bool isWaitToDie() const { return waitToDie_; }
    /// Turns towards an attacker: 0 faces left, 1 right.
    void updateDir(int dir);
    /// Plays its attack, after which, when `waitToDie`, it plays its death; then the callback runs.
    void updateAckAction(bool waitToDie);
    void setAttackCallBack(std::function<void()> callback) { attackCallBack_ = std::move(callback); }
    void removeFromParent() override;

private:
    bool inAck_ = false;
    bool waitToDie_ = false;
    std::function<void()> attackCallBack_;
};
