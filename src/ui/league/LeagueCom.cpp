#include "ui/league/LeagueCom.h"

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
