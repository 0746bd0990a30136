#pragma once

#include "ui/common/UIer.h"

/// Dims the screen and keeps taps from it until its opener closes it.
class ComShadeUI : public UIer {
public:
    ComShadeUI() { loadLayout("ui/common/comShadeUI"); }
    void onCloseClicked() { destroy(); }
};
