// The openers of the player's views.
#include "Game.h"
#include "data/GameSystemCom.h"
#include "ui/bow/BowCom.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/RoleChangeFigure.h"
#include "ui/role/SelectSexual.h"
#include "ui/role/roleChangeNameUI.h"
#include "ui/role/roleChangeShapeUI.h"
#include "ui/role/roleInfoUI.h"
#include "ui/roleDh/prayUI.h"

// The view opens when the red marks are answered, even by a refusal. The league data is requested
// alongside and not waited for. Both arguments are ignored.
void PlayerCom::openRoleInfoUI(int /*page*/, int /*subPage*/) {
    Game.leagueCom->reqPlayerLeagueData();
    reqToGetRedValue({this, [] { openView<roleInfoUI>(); }});
}

void PlayerCom::openRoleChangeShapeUI() {
    if (Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::ROLE)) openView<roleChangeShapeUI>();
}

void PlayerCom::openRoleChangeFigureUI(std::optional<int> /*argument*/) {
    // Checked first, so that a closed system costs no request.
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::ROLE)) return;
    // The view opens from this callback, after the slogan data has been asked for; the argument is
    // ignored.
    Game.bowCom->reqToGetMySloganData({this, [] { openView<RoleChangeFigure>(); }});
}

void PlayerCom::openRoleChangeNameUI() {
    openView<roleChangeNameUI>();
}

void PlayerCom::openPrayUI() {
    if (Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::PRAY)) Game.addLayer(make<prayUI>(this));
}

void PlayerCom::openSelectSexual(Task created) {
    if (!isOpen<SelectSexual>()) openView<SelectSexual>(this, created);
}
