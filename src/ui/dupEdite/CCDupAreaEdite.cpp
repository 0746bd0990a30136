#include "ui/dupEdite/CCDupAreaEdite.h"

#include "engine/core/Findings.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"

CCDupAreaEdite::CCDupAreaEdite(CCDupEditeTabUI& owner) : owner_(owner) {
    // A page of the shell, which the back key closes together with the shell.
    storeViewType(ViewType::pageScr);
    notYetBuilt("CCDupAreaEdite::CCDupAreaEdite");
}

void CCDupAreaEdite::showView() {
    setVisible(true);
    notYetBuilt("CCDupAreaEdite::showView");
}

void CCDupAreaEdite::hideView() {
    setVisible(false);
}

std::optional<int> CCDupAreaEdite::genNewDupLogicId() {
    notYetBuilt("CCDupAreaEdite::genNewDupLogicId");
    return std::nullopt;
}
