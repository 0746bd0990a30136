#pragma once

#include "lib/BaseCom.h"
#include "types/HudType.h"

/// Shows and hides the HUD.
class HudCom : public BaseCom {
public:
    void showHudView(E_HUD_VIEW_TYPE kind = E_HUD_VIEW_TYPE::MainView);
    void hideHud();
    void forSlgViewDebug();
};
