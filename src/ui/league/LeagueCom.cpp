#include "ui/league/LeagueCom.h"

#include "Game.h"
#include "protocol/league_help.h"
#include "ui/league/LeagueDB.h"

GAME_MODULE(LeagueCom)

void LeagueCom::openLeague() {
    notYetBuiltOpener("LeagueCom::openLeague");
}

void LeagueCom::openLeagueDonateUI() {
    notYetBuiltOpener("LeagueCom::openLeagueDonateUI");
}

void LeagueCom::openLeagueShortInfo(int64_t /*leagueId*/) {
    notYetBuiltOpener("LeagueCom::openLeagueShortInfo");
}

void LeagueCom::reqPlayerLeagueData(Task done) {
    notYetBuilt("LeagueCom::reqPlayerLeagueData");
    done();
}

void LeagueCom::reqLeagueData(int64_t /*leagueId*/, Task done) {
    notYetBuilt("LeagueCom::reqLeagueData");
    done();
}

void LeagueCom::reqToGetLeagueSkill() {
    notYetBuilt("LeagueCom::reqToGetLeagueSkill");
}

void LeagueCom::useLeagueMoveCastleItem(Callback<void(std::optional<int> areaId)> found) {
    notYetBuilt("LeagueCom::useLeagueMoveCastleItem");
    found(std::nullopt);
}

void LeagueCom::reqLeagueInvitebc(const std::string&, Task) {
    notYetBuilt("LeagueCom::reqLeagueInvitebc");
}

void LeagueCom::openLeagueSearchUI(int) {
    notYetBuiltOpener("LeagueCom::openLeagueSearchUI");
}

void LeagueCom::inviteToJoinLeague(const std::vector<int64_t>&) {
    notYetBuilt("LeagueCom::inviteToJoinLeague");
}

void LeagueCom::reqLeagueHelp(int tid, Done done) {
    request(cmd::LeagueHelp, {tid}, [done](const CodeReply& reply) {
        if (reply.code == 0) Game.notify(cmd::LeagueHelp);
        done(reply.code);
    });
}

void LeagueCom::reqGetLeagueHelpInfo(Task done) {
    request(cmd::LeagueHelpInfo, {0}, [done](const s2c_league_help_info& info) {
        Game.leagueDB->setLeagueHelpData(info);
        Game.notify(cmd::LeagueHelpInfo);
        done();
    });
}
