#include "ui/hud/CCHudMysteryView.h"

#include "engine/core/Findings.h"

CCHudMysteryView::CCHudMysteryView() {
    notYetBuilt("CCHudMysteryView::CCHudMysteryView");
}
