#include "ui/mainhall/HomeView.h"

#include "engine/core/Findings.h"

HomeView::HomeView(BaseCom* ctrler) : UIer(ctrler) {
    notYetBuilt("HomeView::HomeView");
}
