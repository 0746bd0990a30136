// The troop views that the world model opens.
#include "Game.h"
#include "config/StringTable.h"
#include "types/DeployType.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCSlgBeAttack.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgTeam/CCSlgEnemyCome.h"
#include "ui/slg/slgTeam/CCSlgTeamSelectUI.h"
#include "ui/slg/slgTeam/CCSlgTeamTabUI.h"

// ---- Openers

void SlgBaseCom::openSlgTeamMainView(int page, int /*team*/) {
    // An open troops screen is reused: it switches to the asked tab, or keeps its page if that tab
    // is already current.
    if (auto* open = Game.uiManager->getLayer<CCSlgTeamTabUI>()) return open->onTabClicked(page);
    openView<CCSlgTeamTabUI>(this, page);
}

// The defence troop needs no choosing, so it goes straight to the deploy screen. The callback,
// cost, target and extra arguments matter only to the other purposes.
void SlgBaseCom::openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE purpose, Callback<bool(int)> onConfirm,
                                       std::optional<bool> costTili, std::optional<int> targetPos,
                                       SlgTeamSelectArgs args) {
    if (purpose == SLG_TEAM_DEPLOY_TYPE::Def) {
        // A defence troop that is not open yet ends the request here.
        if (!checkTeamOpen(getDefTeamId())) return;
        auto params = std::make_shared<deployParams>();
        params->battle_type = E_BATTLE_TYPE::SLG_TROOP;
        params->troop_id = getDefTeamId();
        return Game.deployCom->openCCDeployUI(params);
    }
    openView<CCSlgTeamSelectUI>(this, purpose, onConfirm, costTili, targetPos, args);
}

// The view opens only when the reply arrives with code 0. The target is captured by value because
// the caller's reference may be gone by then.
void SlgBaseCom::openEnemyComeUi(int attackedTeam, const UnitInfo& target) {
    reqBeAckDetail(attackedTeam, {this, [this, target](const s2c_slg_be_ack_detail& detail) {
                                      if (detail.code != 0) return;
                                      openView<CCSlgEnemyCome>(this, detail, target);
                                  }});
}

void SlgBaseCom::showSlgBeAttackView() {
    // At most one attack view is opened at a time.
    if (Game.uiManager->getLayer<CCSlgBeAttack>()) return;
    openView<CCSlgBeAttack>(this);
}

// ---- Targets

UnitInfo SlgBaseCom::getMyCastleUnitInfo() const {
    // The castle is described from the player's own data, with player id 0 while the uid is
    // unknown.
    const PlayerDB& me = *Game.playerDB;
    return {.opp_type = SLG_UNIT_TYPE::Castle,
            .pos = getSelfPos(),
            .name = stringCfgCom.content("slg_my_castle"),
            .dh = me.getHeadInfo().dh,
            .player_id = me.getPlayerUid().value_or(0)};
}
