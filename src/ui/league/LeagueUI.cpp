/*
 * Lays out the hub with its three buttons and keeps the invitation badge and count in step with
 * the store, redrawing them on the three league messages it listens for.
 */
#include "ui/league/LeagueUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/league.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"

namespace {

constexpr int kRankTab = 1;
constexpr int kInviteTab = 2;

}  // namespace

LeagueUI::LeagueUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueUI", ViewType::fullScr);
    at<Text>("labDialog").setString(stringCfgCom.content("leagueui_tips"));
    onClick("btnCreate", [] { Game.leagueCom->openLeagueCreateUI(); });
    onClick("btnInvite", [] {
        // The list is read at the press, not at layout: with one invitation waiting tab 2 opens,
        // with none tab 1.
        Game.leagueCom->openLeagueListUI(Game.leagueDB->getLeagueInviteList().empty() ? kRankTab : kInviteTab);
    });
    onClick("btnRank", [] { Game.leagueCom->openLeagueListUI(kRankTab); });
    refreshOn({cmd::LeagueAnswerInvite, cmd::LeagueMyData, cmd::LeaguePlayerUpdate});
    refresh();
}

void LeagueUI::refresh() {
    const size_t invitations = Game.leagueDB->getLeagueInviteList().size();
    at("btnInvite/imgRed").setVisible(invitations > 0);
    at<Text>("labRed").setString(std::to_string(invitations));
}
