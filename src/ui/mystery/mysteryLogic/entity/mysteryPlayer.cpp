#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

#include "engine/core/Findings.h"

void mysteryPlayer::onMoveToNode(int /*node*/) {
    notYetBuilt("mysteryPlayer::onMoveToNode");
}

void mysteryPlayer::updateCurState(int /*state*/, int /*leftSteps*/) {
    notYetBuilt("mysteryPlayer::updateCurState");
}

void mysteryPlayer::addFollower(mysteryEntity& /*follower*/) {
    notYetBuilt("mysteryPlayer::addFollower");
}
