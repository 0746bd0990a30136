#include "ui/hud/CCHudSlgView.h"

#include "engine/core/Findings.h"

CCHudSlgView::CCHudSlgView() {
    notYetBuilt("CCHudSlgView::CCHudSlgView");
}
