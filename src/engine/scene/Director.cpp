/*
 * Pushing and popping only alter the stack and start a fade; the running scene is switched later,
 * when a step finds the fade half over. Popped scenes wait in a list of their own until that
 * switch cleans them up. Each step then runs timers, depth sorting and put-off tasks before
 * released objects are destroyed.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Memory.h"
#include "engine/core/Services.h"
#include "engine/platform/Io.h"
#include "engine/scene/DepthSorter.h"
#include "engine/scene/Scheduler.h"

namespace {

/// A scene closed this frame: what it held is freed at the frame's end, and handed back then.
bool sceneClosed = false;

}  // namespace

Director& director() {
    return service<Director>();
}

// The pop starts an empty fade, which the push then overwrites with the one asked for.
void Director::replaceScene(const Ref<Scene>& scene, SceneFade fade) {
    popScene();
    pushScene(scene, fade);
}

void Director::pushScene(const Ref<Scene>& scene, SceneFade fade) {
    stack_.push_back(scene);
    beginFade(fade);
}

void Director::popScene(SceneFade fade) {
    if (stack_.empty()) return;
    dropped_.push_back(stack_.back());
    stack_.pop_back();
    beginFade(fade);
}

void Director::beginFade(SceneFade fade) {
    // With no scene running there is nothing to fade out, so the first scene comes without a fade.
    fade_ = running_ ? fade : SceneFade{};
    fadeElapsed_ = 0;
}

Color Director::getCurtain() const {
    // The cover rises to 1 at half time and falls again: of a 1 second fade, 0.25 gives 0.5, 0.5
    // gives 1 and 0.75 gives 0.5.
    const double cover = isInTransition() ? 1 - std::abs(2 * fadeElapsed_ / fade_.seconds - 1) : 0;
    return fade_.color.withAlpha(0).lerp(fade_.color, cover);
}

void Director::clearScenes() {
    while (!stack_.empty()) popScene();
    changeScene(0);
}

void Director::changeScene(double dt) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ + kTimeSlack < fade_.seconds / 2) return;
    // No return here: one long frame may pass both the middle and the end of a fade, and the
    // switch must still happen.
    if (fadeElapsed_ + kTimeSlack >= fade_.seconds) fade_.seconds = 0;
    if (running_.get() == getTopScene() && dropped_.empty()) return;

    if (running_ && running_.get() != getTopScene()) {
        running_->announceToSubtree(NodeEvent::ExitTransitionStart, &Node::onExitTransitionStart);
        running_->exit();
    }
    // The list is emptied first, so a scene popped during a clean-up waits for the next change.
    for (const Ref<Scene>& scene : std::exchange(dropped_, {})) {
        // Popped and pushed again before the switch: the scene is still in use and must not be
        // cleaned up.
        if (std::ranges::find(stack_, scene) != stack_.end()) continue;
        scene->cleanUp();
        sceneClosed = true;
    }
    running_ = getTopScene();
    if (const Ref<Scene> scene = running_; scene && !scene->isRunning()) {
        scene->setContentSize(getVisibleSize());
        scene->revive();
        scene->enter();
        scene->announceToSubtree(NodeEvent::EnterTransitionFinish, &Node::onEnterTransitionFinish);
    }
}

void Director::setDesignSize(Size size) {
    if (size.width <= 0 || size.height <= 0)
        fail("display - invalid design resolution size %d, %d", size.width, size.height);
    designSize_ = size;
    fitScreen();
}

void Director::setFrameSize(Size pixels) {
    if (pixels == frameSize_ || pixels.width < 1 || pixels.height < 1) return;
    frameSize_ = pixels;
    fitScreen();
}

void Director::fitScreen() {
    const double ratio = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    // A 750 x 1334 frame on a 640 x 1136 design has ratio 1.1718, rounded down to 1.17. The small
    // addend keeps a product just under a whole number from losing a step, and the lower bound of
    // 0.01 keeps the visible size finite.
    fitScale_ = std::max(1.0, std::floor(100 * ratio + 1e-9)) / 100;
    for (const Ref<Scene>& scene : stack_) scene->setContentSize(getVisibleSize());
    eventDispatcher().dispatch(EngineEvent::ScreenResized);
}

void Director::step(double dt) {
    ++frameCount_;
    io().poll();
    changeScene(dt);
    scheduler().update(dt);
    // Figures that walked this frame are drawn in their new depth order.
    service<DepthSorter>().sort();
    // A task that puts off another leaves it for the next frame, as the list was emptied before
    // the walk.
    for (const Task& task : std::exchange(frameEndTasks_, {})) task();
    RefCounted::destroyReleased();
    if (std::exchange(sceneClosed, false)) handBackFreedMemory();
}

void Director::atFrameEnd(Task task) {
    frameEndTasks_.push_back(task);
}
