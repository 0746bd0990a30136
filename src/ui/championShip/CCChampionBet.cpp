#include "ui/championShip/CCChampionBet.h"

#include "ui/championShip/CCChampionCom.h"

// The bet view has no layout of its own: it is the fight view's, whose two player panels, option panel and paging
// buttons it looks at.
CCChampionBet::CCChampionBet(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionFight");
}
