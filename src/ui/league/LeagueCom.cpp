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
