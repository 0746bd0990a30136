/*
 * Runs a transition as a chain of callbacks: the "close" animation ends in `changePlace`, which
 * swaps the views and resumes the story, and `openClouds` plays "open" and destroys the view with
 * `done_`. With an `isReady_` the per-frame update stands between these two steps; without one a
 * short delay does.
 */
#include "ui/common/CCTranSceneView.h"

#include "Game.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/StoryCom.h"

namespace {

constexpr double kBreath = 0.01;
constexpr double kLongestWait = 5;

}  // namespace

CCTranSceneView::CCTranSceneView(Task behindClouds, Callback<bool()> isReady, Task done)
    : behindClouds_(behindClouds), isReady_(isReady), done_(done) {
    loadLayout("ui/common/CCTranSceneView");
    storeViewType(ViewType::partScr);
    Game.storyCom->pause();
    // Also when the clouds are taken away early, by a logout or by another transition.
    addExitFunction({this, [this] {
                         // `changePlace` takes the task out of `behindClouds_`, so a task still
                         // here means that the story is still paused by the constructor.
                         if (behindClouds_ && Game.storyCom) Game.storyCom->resumme();
                     }});

    clouds_ = at("panMain").add(Spine::create("dungeon_cloud", {.ani = "animation"}));
    clouds_->fixParentCenterPos();
    clouds_->hideFirstFrame();
    clouds_->playAnimationOnce("close", false, {this, [this] { doSthDelay([this] { changePlace(); }, kBreath); }});
}

void CCTranSceneView::changePlace() {
    // Keeps the view alive through the closing of all views and the caller's task, because its
    // members are used afterwards.
    const Ref<CCTranSceneView> alive = *this;
    Game.uiManager->closeAllView();
    behindClouds_.take()();
    Game.storyCom->resumme();
    if (isReady_) {
        scheduleUpdate();
    } else {
        doSthDelay([this] { openClouds(); }, kBreath);
    }
}

void CCTranSceneView::updateFunc(double dt) {
    waited_ += dt;
    if (waited_ <= kLongestWait && isReady_ && !isReady_()) return;
    // Stops the polling first, or each later frame would start the opening again.
    unscheduleUpdate();
    openClouds();
}

void CCTranSceneView::openClouds() {
    clouds_->playAnimationOnce("open", false, {this, [this] { doSthDelay([this] { destroy(done_); }); }});
}
