#include "ui/hud/CCHudMysteryView.h"

#include "engine/core/Findings.h"

CCHudMysteryView::CCHudMysteryView() {
    notYetBuilt("CCHudMysteryView::CCHudMysteryView");
}

void CCHudMysteryView::showBlackPanel() {
    notYetBuilt("CCHudMysteryView::showBlackPanel");
}

void CCHudMysteryView::hideBlackPanel() {
    notYetBuilt("CCHudMysteryView::hideBlackPanel");
}
