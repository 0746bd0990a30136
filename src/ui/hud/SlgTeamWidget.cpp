#include "ui/hud/SlgTeamWidget.h"

#include "engine/core/Findings.h"

void SlgTeamWidget::refresh() {
    notYetBuilt("SlgTeamWidget::refresh");
}
