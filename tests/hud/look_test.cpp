/*
 * Takes two accounts through the HUD and views opened from it, saving screenshots.
 */
#include "support/Journey.h"
#include "ui/common/display.h"
TEST_F(Journey, HudLook) {
    player.wait(1).shot("hud-main").tap("panPower").shot("power-manual").tap("btnGet").shot("power-manual-resources");
    relogin("novice");
    player.wait(1).tap("btnTalisman").shot("hud-novice");
}
