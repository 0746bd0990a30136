#pragma once

#include "ui/common/UIer.h"

/// Closes clouds over the screen, has the place changed behind them, and opens them again.
class CCTranSceneView : public UIer {
public:
    CCTranSceneView(Task behindClouds, Callback<bool()> isReady, Task done);
};
