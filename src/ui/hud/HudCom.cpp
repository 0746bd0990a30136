#include "ui/hud/HudCom.h"

GAME_MODULE(HudCom)

void HudCom::forSlgViewDebug() {
    notYetBuilt("HudCom::forSlgViewDebug");
}
