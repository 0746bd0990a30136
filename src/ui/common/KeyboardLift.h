#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scheduler.h"

class TextField;

/// Raises the running scene while the phone's keyboard would cover its text field, and lays a mask over the screen
/// that closes the keyboard at the next tap.
class KeyboardLift : public Component {
public:
    explicit KeyboardLift(Node& field);

    void attachMask();
    /// Also closes the keyboard.
    void dettachMask();
    /// Closes the keyboard, which lowers the scene.
    void rebackScene();

    void onExit() override;

private:
    void onAttached();
    void onDetached();
    void watchOpening(double dt);
    void watchClosing();
    void stopWatchers();

    TextField& field_;
    Weak<Node> mask_;
    Weak<Node> raisedScene_;
    TimerId maskDelay_;
    TimerId openingWatcher_;
    TimerId closingWatcher_;
    double fieldHeight_ = 0;
    /// In device pixels.
    double lastKeyboardHeight_ = 0;
    double secondsAttached_ = 0;
    bool gameSceneMoveUp_ = false;
};
