#pragma once

#include "ui/common/UIer.h"

class Spine;

/// Closes clouds over the screen, has the place changed behind them, and opens them again: when `isReady` says so, or
/// after five seconds at the latest.
class CCTranSceneView : public UIer {
public:
    CCTranSceneView(Task behindClouds, Callback<bool()> isReady, Task done);

private:
    void changePlace();
    void updateFunc(double dt) override;
    void openClouds();

    Task behindClouds_;
    Callback<bool()> isReady_;
    Task done_;
    Weak<Spine> clouds_;
    double waited_ = 0;
};
