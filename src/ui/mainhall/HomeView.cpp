#include "ui/mainhall/HomeView.h"

#include "Game.h"
#include "ui/hud/HudCom.h"

HomeView::HomeView(BaseCom* ctrler) : UIer(ctrler) {
    notYetBuilt("HomeView::HomeView");
}

CCBuilding* HomeView::getBuilding(E_BUILDING /*kind*/) const {
    notYetBuilt("HomeView::getBuilding");
    return nullptr;
}

void HomeView::onEnter() {
    UIer::onEnter();
    Game.hudCom->changeHudShowType(E_HUD_VIEW_TYPE::MainView);
}
