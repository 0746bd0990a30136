#include "ui/championShip/CCChampionSignList.h"

#include "ui/championShip/CCChampionCom.h"

CCChampionSignList::CCChampionSignList(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionSignList");
}
