#include "ui/common/CCPowerUpAnimUI.h"

#include "engine/core/Findings.h"

CCPowerUpAnimUI::CCPowerUpAnimUI() {
    notYetBuilt("CCPowerUpAnimUI::CCPowerUpAnimUI");
}

void CCPowerUpAnimUI::playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE, int64_t, int64_t) {
    notYetBuilt("CCPowerUpAnimUI::playCustomPowerUp");
}
