#pragma once

#include "ui/mystery/mysteryLogic/entity/mysteryEntity.h"

/// A player's figure in a dungeon.
class mysteryPlayer : public mysteryEntity {
public:
    explicit mysteryPlayer(int64_t playerId) : mysteryEntity(MS_ENTITY_TYPE::ePlayer, playerId) {}

    int getCurPosId() const { return curPosId_; }
    int getLastPosId() const { return lastPosId_; }
    /// The former node becomes the last one.
    void setCurPosId(int node) {
        lastPosId_ = curPosId_;
        curPosId_ = node;
    }
    /// Walks there.
    void onMoveToNode(int node);
    void updateCurState(int state, int leftSteps);
    void addFollower(mysteryEntity& follower);

private:
    int curPosId_ = 0;
    int lastPosId_ = 0;
};
