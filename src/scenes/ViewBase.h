#pragma once

#include "engine/scene/Director.h"
#include "types/CommType.h"

/// The main view of a scene: the node to which `Game.addLayer` adds every view while the scene lasts.
class ViewBase : public Node {
public:
    /// Replaces the running scene with a new one that holds this view. The view takes views at once, although the
    /// scene comes on stage only in the next frame.
    virtual void showWithScene(SCENCE_ID gameIdx, SceneFade transition = {});

protected:
    /// As `showWithScene`; with `over`, the new scene is pushed over the running one, which comes back when it pops.
    void presentScene(SCENCE_ID gameIdx, SceneFade transition, bool over);
    /// Fills the scene; `Game` still has the previous scene's index.
    virtual void onCreate() {}
    void onEnter() override;
    /// Puts a layout behind every view; it follows the size of the screen.
    Node& addBackdrop(std::string_view layout);

private:
    SCENCE_ID gameIdx_{};
};
