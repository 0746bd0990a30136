// The event column, the group-team bubble, the attack warning and the core-task panel.
#include "engine/core/Findings.h"
#include "ui/hud/HudView.h"

void HudView::updateContest() {
    notYetBuilt("HudView::updateContest");
}

void HudView::updateMapTreasure() {
    notYetBuilt("HudView::updateMapTreasure");
}

void HudView::updateWorldActivity() {
    notYetBuilt("HudView::updateWorldActivity");
}

void HudView::updateTrackList() {
    notYetBuilt("HudView::updateTrackList");
}

void HudView::updateEventColumnPosition() {
    notYetBuilt("HudView::updateEventColumnPosition");
}

void HudView::updateTeamBubble() {
    notYetBuilt("HudView::updateTeamBubble");
}

void HudView::checkAttackWarning() {
    notYetBuilt("HudView::checkAttackWarning");
}

void HudView::updateCoreTask() {
    notYetBuilt("HudView::updateCoreTask");
}
