/*
 * Shows the fight view from its layout, without filling data.
 */
#include "ui/championShip/CCChampionFight.h"

#include "ui/championShip/CCChampionCom.h"

CCChampionFight::CCChampionFight(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionFight");
}
