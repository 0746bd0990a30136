// The event column, the group-team bubble, the attack warning and the core-task panel.
#include "Game.h"
#include "config/StringTable.h"
#include "engine/core/Findings.h"
#include "engine/widget/Text.h"
#include "ui/hud/HudView.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/team/CCTeamCom.h"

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
    const auto [shown, key] = Game.teamCom->isShowNewApplyBubble(E_TEAM_TYPE::SLG_TEAM, true);
    Node& bubble = at("panTeamBubble");
    bubble.setVisible(shown);
    if (shown) bubble.at<Text>("txt").setString(stringCfgCom.content(key));
}

void HudView::checkAttackWarning() {
    notYetBuilt("HudView::checkAttackWarning");
}

void HudView::updateCoreTask() {
    Node& panel = getRoot().at("panTaskCore");
    const DhTaskHint hint = Game.dhCom->getCurTaskInfo();
    panel.at<Text>("labCoreTitle").setString(hint.title);
    std::string desc = hint.desc.value_or("");
    if (hint.progress && hint.total) desc += formatText("（%s/%s）", *hint.progress, *hint.total);
    panel.at<Text>("labCoreDesc").setString(desc);
    panel.at("imgCoreRed").setVisible(hint.canAward);
    onClick(panel, [func = hint.func] { func(); });
}
