#pragma once

#include "lib/BaseCom.h"

/// Shows and hides the HUD.
class HudCom : public BaseCom {
public:
    void forSlgViewDebug();
};
