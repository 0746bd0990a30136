/*
 * Counts down in every update and closes the spinner once the time or the count of waiters reaches
 * zero. A spinner still shown after eight seconds reports a bad network and clears the count.
 */
#include "ui/common/LoadingWait.h"

#include "Game.h"
#include "lib/NetworkManager.h"

LoadingWait::LoadingWait(BaseCom* ctrler) : SpinnerView(ctrler, "ui/common/loadingWait") {}

void LoadingWait::onEnter() {
    UIer::onEnter();
    scheduleUpdate();
}

void LoadingWait::updateFunc(double dt) {
    remainTime_ -= dt;
    if (remainTime_ > 0 && refCount_ > 0) return;
    // Stops the updates first, so that the destruction is requested once.
    unscheduleUpdate();
    doSthDelay([this] { destroy(); });
}

void LoadingWait::onShow() {
    constexpr double kPatience = 8;
    giveUp_ = doSthDelay(
        [this] {
            Game.networkMgr->setNetBad(true, false);
            refCount_ = 0;
        },
        kPatience);
}

void LoadingWait::onHide() {
    stopAction(giveUp_);
    refCount_ = 0;
}
