#include "ui/common/LoadingWait.h"

#include "engine/core/Findings.h"

LoadingWait::LoadingWait(BaseCom* ctrler) : UIer(ctrler) {
    notYetBuilt("LoadingWait::LoadingWait");
}

void LoadingWait::onEnter() {
    UIer::onEnter();
    scheduleUpdate();
}

void LoadingWait::updateFunc(double dt) {
    remainTime_ -= dt;
    if (remainTime_ > 0 && refCount_ > 0) return;
    unscheduleUpdate();
    doSthDelay([this] { destroy(); });
}
