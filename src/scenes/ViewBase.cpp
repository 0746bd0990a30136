/*
 * Wraps a view in a scene of its own, hands that scene to the display and fills the view.
 * `presentScene` keeps the index until `onEnter` passes it to `Game`.
 */
#include "scenes/ViewBase.h"

#include "Game.h"
#include "engine/layout/LayoutLoader.h"
#include "ui/common/display.h"

void ViewBase::showWithScene(SCENCE_ID gameIdx, SceneFade transition) {
    presentScene(gameIdx, transition, false);
}

void ViewBase::presentScene(SCENCE_ID gameIdx, SceneFade transition, bool over) {
    gameIdx_ = gameIdx;
    setName(typeName(typeid(*this)));
    const Ref<Scene> scene = display::newScene(getName());
    scene->addChild(this);
    over ? display::pushScene(scene, transition) : display::runScene(scene, transition);
    // Set before `onCreate`, so that views added there land in this one and not in the previous
    // scene's.
    Game.setNowScenceObj(*this);
    // The old scene is on its way out whatever happens, so the switch must be completed.
    trap([this] { onCreate(); });
}

void ViewBase::onEnter() {
    // Needed again for a scene that returns when the one above it pops, without passing through
    // `presentScene`.
    Game.setNowScenceObj(*this);
    Game.setScenceIdx(gameIdx_);
    printInfo("Change Scene Idx : %d", gameIdx_);
}

Node& ViewBase::addBackdrop(std::string_view layout) {
    constexpr int kBehindViews = -10;
    Node& backdrop = add(layoutLoader().load(layout), kBehindViews);
    const auto fitScreen = [&backdrop] { backdrop.setContentSize(display::size()); };
    backdrop.listenCustomEventWithSceneGraphPriority(EngineEvent::ScreenResized, {&backdrop, fitScreen});
    return backdrop;
}
