#include "ui/hud/HudCom.h"

GAME_MODULE(HudCom)

void HudCom::forSlgViewDebug() {
    notYetBuilt("HudCom::forSlgViewDebug");
}

void HudCom::showHudView(E_HUD_VIEW_TYPE /*kind*/) {
    notYetBuilt("HudCom::showHudView");
}

void HudCom::hideHud() {
    notYetBuilt("HudCom::hideHud");
}
