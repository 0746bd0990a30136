/*
 * Shows the round results from their layout, without filling any data.
 */
#include "ui/championShip/CCChampionFightResult.h"

#include "ui/championShip/CCChampionCom.h"

CCChampionFightResult::CCChampionFightResult(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionFightResult");
}
