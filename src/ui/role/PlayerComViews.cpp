// The openers of the player's views.
#include "Game.h"
#include "data/GameSystemCom.h"
#include "ui/bow/BowCom.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerCom.h"

void PlayerCom::openRoleInfoUI(int /*page*/, int /*subPage*/) {
    Game.leagueCom->reqPlayerLeagueData();
    reqToGetRedValue({this, [] { notYetBuiltOpener("PlayerCom::openRoleInfoUI"); }});
}

void PlayerCom::openRoleChangeShapeUI() {
    notYetBuiltOpener("PlayerCom::openRoleChangeShapeUI");
}

void PlayerCom::openRoleChangeFigureUI(std::optional<int> /*argument*/) {
    Game.bowCom->reqToGetMySloganData({this, [] { notYetBuiltOpener("PlayerCom::openRoleChangeFigureUI"); }});
}

void PlayerCom::openRoleChangeNameUI() {
    notYetBuiltOpener("PlayerCom::openRoleChangeNameUI");
}

void PlayerCom::openPrayUI() {
    if (Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::PRAY)) notYetBuiltOpener("PlayerCom::openPrayUI");
}

void PlayerCom::openSelectSexual(Task /*created*/) {
    notYetBuiltOpener("PlayerCom::openSelectSexual");
}
